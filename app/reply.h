#pragma once

#include <string_view>

#include "platform/console.h"

// Says one of velmar's command-line answers (help, version, a mistake) where
// the user who started it can read it: its console or its redirected
// streams, else, when it has neither (started from a shortcut on Windows), a
// message box titled "Velmar".
void Reply(platform::StandardStream stream, std::string_view text);
