/*
 * Swaps main()'s argc and argv for the system's UTF-8 arguments when the system supplies them,
 * keeping the texts and pointers alive in this object.
 */
#include "platform/arguments.h"

#include "platform/arguments_system.h"

namespace platform {

Utf8Arguments::Utf8Arguments(int& argc, char**& argv) {
  auto texts = system::ArgumentsInUtf8();
  if (!texts) return;
  texts_ = std::move(*texts);
  for (std::string& text : texts_) pointers_.push_back(text.data());
  // The closing null mirrors main()'s argv; argc counts only the texts.
  pointers_.push_back(nullptr);
  argc = static_cast<int>(texts_.size());
  argv = pointers_.data();
}

}  // namespace platform
