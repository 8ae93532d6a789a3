// Tests are not checked.
#include "apps/programs.h"
#include "tests/support/machine.h"
