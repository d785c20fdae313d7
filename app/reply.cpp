#include "app/reply.h"

void Reply(platform::StandardStream stream, std::string_view text) {
  if (platform::WriteStandard(stream, text)) return;
  // A box shows the text itself; the final line break is the stream's.
  if (text.ends_with('\n')) text.remove_suffix(1);
  platform::ShowSystemMessage("Velmar", text, stream == platform::StandardStream::Error);
}
