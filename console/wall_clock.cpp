#include "console/wall_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace console {

double LocalSecondsSinceMidnight() {
  const double since_epoch_s =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const auto whole_s = static_cast<std::time_t>(std::floor(since_epoch_s));
  // The programs run on one thread, so the shared result of localtime is safe here.
  const std::tm* local = std::localtime(&whole_s);
  if (local == nullptr) return std::fmod(since_epoch_s, 86400.0);
  return local->tm_hour * 3600.0 + local->tm_min * 60.0 + local->tm_sec +
         (since_epoch_s - static_cast<double>(whole_s));
}

}  // namespace console
