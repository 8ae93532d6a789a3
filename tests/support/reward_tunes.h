#pragma once

#include <array>
#include <string>

namespace tutor_test {

// The eleven reward tunes, 1 to 11, as the child hears them after "t200".
inline const std::array<std::string, 11> kRewardTunes = {
    "agfgaaan0ggga>cc<n0agfgaaan0aggagf",
    "gggdeedn0bbaagn0dgggdeedn0bbaag",
    "geedeggaa>c<aagg",
    "ccegabcageccfdcc",
    "ccedddfeeegffedc",
    "efgfeden0eegfden0eeeggffan0gagfedcn0",
    "ccggaagn0ffeeddcn0ggfn0eedggfeed",
    "ffffa>c<afn0ggggegecn0ffffa>c<afn0ggccf",
    "aaaeefffeee>ccc<bban0eaaaaeefffeef>ccc<bba",
    "cccden0edefgn0>ccc<gggeeecccn0gfedc",
    "gagfefgn0defn0efgn0gagfefgn0dgec",
};

}  // namespace tutor_test
