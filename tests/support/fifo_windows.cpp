// Windows side of fifo.h: its named pipes live in \\.\pipe\, never in a
// folder.
#include "support/fifo.h"

namespace testing_support {

bool MakeFifo(const std::filesystem::path&) { return false; }

}  // namespace testing_support
