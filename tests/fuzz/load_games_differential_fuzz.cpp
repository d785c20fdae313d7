// The streaming catalog loader against the one built on the whole-file
// document: any bytes must give both the same answer and the same records.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/document_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string difference =
      velmar_test::CompareLoaders(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!difference.empty()) {
    std::fprintf(stderr, "the loaders differ: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
