#pragma once

// How findings show what the file holds: texts in quotes, numbers as written,
// kinds of values in words.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/json/json_document.h"

namespace checker {

std::string Utf8(std::u16string_view text);
std::string Number(std::size_t n);
// A text from the file between double quotes, on one line and not too long.
std::string Quoted(std::string_view utf8);
std::string Quoted(std::u16string_view text);
// A number as written, a string in quotes.
std::string Shown(platform::json::Value value);
// "a number", "a string", "true", "an array", ...
std::string KindName(platform::json::Value value);

}  // namespace checker
