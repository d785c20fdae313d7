#include "platform/json/json_array_reader.h"

#include <cstring>
#include <limits>

#include <simdjson.h>

#include "platform/json/json_scalars_p.h"
#include "platform/text/utf8.h"

namespace platform::json {

namespace ondemand = simdjson::ondemand;

namespace {

// Most texts are short: a loop over their bytes beats a call to memchr.
bool HasBackslash(std::string_view text) {
  if (text.size() > 32) return text.find('\\') != std::string_view::npos;
  for (char c : text) {
    if (c == '\\') return true;
  }
  return false;
}

// A member's name while its value is read.
struct Name {
  struct Text {
    std::uint32_t offset = 0, length = 0;
    bool inSource = false;  // else in the document's pool
  } text;
  std::uint32_t position = 0;  // of its opening quote in the file
};

// JSON's four whitespace bytes.
inline bool IsSpace(char c) {
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\n' || c == '\r' || c == '\t');
}

}  // namespace

// Walks simdjson's on-demand values, checking every one, and writes the
// element being read into a Document of its own. The parser checks UTF-8,
// control characters in strings and unclosed strings over the whole input
// before the walk, and finds where each token starts. Everything else is
// checked here, by the rules Parse follows, so that both accept the same
// files: the scalars from their raw tokens (numbers, escapes, literal words)
// and the structure from the bytes between tokens (exactly one ',' between
// elements and members, one ':' after a name, the closing bracket), since
// the parser's iteration lets some misplaced separators pass; and nesting.
class ElementBuilder {
 public:
  ElementBuilder(Document& document, const char* base, const char* end, std::size_t bomLength)
      : document_(document), base_(base), end_(end), bomLength_(bomLength) {}

  void Reset(std::string_view source) {
    document_.nodes_.clear();
    document_.pool_.clear();
    document_.source_ = source;
  }

  // Whether the bytes from `from` to `to` are JSON whitespace around one
  // `separator` (none when it is 0).
  bool Gap(const char* from, const char* to, char separator) const {
    // Most files put nothing or one separator between tokens, or a
    // separator and one space.
    if (from == to) return separator == 0;
    if (from + 1 == to) return separator ? *from == separator : IsSpace(*from);
    if (from > to) return false;
    while (from < to && IsSpace(*from)) ++from;
    if (separator) {
      if (from == to || *from != separator) return false;
      ++from;
      while (from < to && IsSpace(*from)) ++from;
    }
    return from == to;
  }

  // The byte after the spaces from `at`, which must be `closing`; answers
  // the place after it, or nothing.
  const char* Closing(const char* at, char closing) const {
    while (at < end_ && IsSpace(*at)) ++at;
    return at < end_ && *at == closing ? at + 1 : nullptr;
  }

  // Checks `value` and all it holds; with `build`, adds its nodes too.
  // `depth` counts the arrays and objects around it. Answers where the
  // value ends (after its last byte), or nothing when it is not sound.
  const char* Walk(ondemand::value value, int depth, bool build, const Name* name) {
    const std::string_view token = value.raw_json_token();
    if (token.empty()) return nullptr;
    switch (token.front()) {
      case '{': {
        if (depth >= kMaxNesting) return nullptr;
        ondemand::object object;
        if (value.get_object().get(object)) return nullptr;
        const std::uint32_t at = build ? Add(Kind::Object, false, token, name) : 0;
        const char* after = token.data() + 1;
        bool first = true;
        for (auto result : object) {
          ondemand::field field;
          if (std::move(result).get(field)) return nullptr;
          const char* quote = field.key().raw() - 1;
          if (!Gap(after, quote, first ? 0 : ',')) return nullptr;
          first = false;
          Name member;
          const char* keyEnd = ReadKey(quote, build, member);
          if (!keyEnd) return nullptr;
          ondemand::value& memberValue = field.value();
          if (!Gap(keyEnd, memberValue.raw_json_token().data(), ':')) return nullptr;
          after = Walk(memberValue, depth + 1, build, &member);
          if (!after) return nullptr;
        }
        if (build) Close(at);
        return Closing(after, '}');
      }
      case '[': {
        if (depth >= kMaxNesting) return nullptr;
        ondemand::array array;
        if (value.get_array().get(array)) return nullptr;
        const std::uint32_t at = build ? Add(Kind::Array, false, token, name) : 0;
        const char* after = token.data() + 1;
        bool first = true;
        for (auto result : array) {
          ondemand::value element;
          if (std::move(result).get(element)) return nullptr;
          if (!Gap(after, element.raw_json_token().data(), first ? 0 : ',')) return nullptr;
          first = false;
          after = Walk(element, depth + 1, build, nullptr);
          if (!after) return nullptr;
        }
        if (build) Close(at);
        return Closing(after, ']');
      }
      default: {
        const std::string_view trimmed = TrimTrailingSpace(token);
        if (!Scalar(trimmed, build, name)) return nullptr;
        return trimmed.data() + trimmed.size();
      }
    }
  }

  // A scalar from its raw token, without the spaces after it.
  bool Scalar(std::string_view token, bool build, const Name* name) {
    if (token.empty()) return false;
    switch (token.front()) {
      case '"': {
        // The parser ends a string's token at its closing quote.
        if (token.size() < 2 || token.back() != '"') return false;
        const std::string_view inner = token.substr(1, token.size() - 2);
        if (!HasBackslash(inner)) {
          if (build) AddText(Kind::String, false, token, name, inner, true);
          return true;
        }
        if (!build) return UnescapeString(inner, nullptr);
        std::string& pool = document_.pool_;
        const std::size_t from = pool.size();
        if (!UnescapeString(inner, &pool)) return false;
        AddText(Kind::String, false, token, name,
                std::string_view(pool).substr(from, pool.size() - from), false);
        return true;
      }
      case 't':
      case 'f':
      case 'n':
        if (token != "true" && token != "false" && token != "null") return false;
        if (build) {
          Add(token == "null" ? Kind::Null : Kind::Boolean, token == "true", token, name);
        }
        return true;
      default:
        if (!IsJsonNumber(token)) return false;
        if (build) {
          AddText(Kind::Number, token.find_first_of(".eE") == std::string_view::npos, token,
                  name, token, true);
        }
        return true;
    }
  }

 private:
  // Reads the member name whose opening quote is at `quote`; answers the
  // place after its closing quote, or nothing.
  const char* ReadKey(const char* quote, bool build, Name& name) {
    if (quote < base_ || *quote != '"') return nullptr;
    // The parser has found every string closed before the end, so the
    // closing quote is there to be found.
    const char* at = quote + 1;
    bool escaped = false;
    while (*at != '"') {
      if (*at == '\\') {
        escaped = true;
        ++at;
      }
      ++at;
    }
    const std::string_view inner(quote + 1, static_cast<std::size_t>(at - quote - 1));
    name.position = Offset(quote);
    if (!escaped) {
      if (build) {
        name.text = {static_cast<std::uint32_t>(inner.data() - document_.source_.data()),
                     static_cast<std::uint32_t>(inner.size()), true};
      }
      return at + 1;
    }
    if (!build) return UnescapeString(inner, nullptr) ? at + 1 : nullptr;
    std::string& pool = document_.pool_;
    const std::size_t from = pool.size();
    if (!UnescapeString(inner, &pool)) return nullptr;
    name.text = {static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(pool.size() - from),
                 false};
    return at + 1;
  }

  std::uint32_t Offset(const char* at) const {
    return static_cast<std::uint32_t>(static_cast<std::size_t>(at - base_) + bomLength_);
  }

  std::uint32_t Add(Kind kind, bool flag, std::string_view token, const Name* name) {
    auto& nodes = document_.nodes_;
    if (!open_.empty()) ++nodes[open_.back()].count;
    const auto at = static_cast<std::uint32_t>(nodes.size());
    // Filled where it lies: a node built aside and copied in costs a stall.
    Document::Node& node = nodes.emplace_back();
    node.kind = kind;
    node.flag = flag;
    node.position = Offset(token.data());
    if (name) {
      node.nameOffset = name->text.offset;
      node.nameLength = name->text.length;
      node.nameInSource = name->text.inSource;
      node.namePosition = name->position;
    }
    node.end = at + 1;
    if (kind == Kind::Array || kind == Kind::Object) open_.push_back(at);
    return at;
  }

  void AddText(Kind kind, bool flag, std::string_view token, const Name* name,
               std::string_view text, bool inSource) {
    Add(kind, flag, token, name);
    auto& node = document_.nodes_.back();
    node.textInSource = inSource;
    node.textOffset = static_cast<std::uint32_t>(
        inSource ? static_cast<std::size_t>(text.data() - document_.source_.data())
                 : static_cast<std::size_t>(text.data() - document_.pool_.data()));
    node.textLength = static_cast<std::uint32_t>(text.size());
  }

  void Close(std::uint32_t at) {
    document_.nodes_[at].end = static_cast<std::uint32_t>(document_.nodes_.size());
    open_.pop_back();
  }

  Document& document_;
  const char* base_;  // the first byte after the byte-order mark
  const char* end_;   // one past the last byte
  std::size_t bomLength_;
  std::vector<std::uint32_t> open_;
};

namespace {

bool AtEnd(ondemand::document& document) {
  return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

}  // namespace

ArrayRead ReadArray(const PaddedBytes& bytes, ArrayVisitor& visitor) {
  ArrayRead result;
  std::string_view text = bytes.View();
  std::size_t bomLength = 0;
  if (text.starts_with(kByteOrderMark)) {
    bomLength = kByteOrderMark.size();
    text.remove_prefix(bomLength);
  }
  // The same refusals as Parse, before the parser sees the bytes: a second
  // byte-order mark is no whitespace, and a NUL ends no JSON text.
  if (text.empty() || text.size() >= std::numeric_limits<std::uint32_t>::max() / 2) return result;
  if (text.starts_with(kByteOrderMark)) return result;
  if (std::memchr(text.data(), 0, text.size()) != nullptr) return result;

  ondemand::parser parser;
  ondemand::document document;
  const std::size_t capacity = text.size() + PaddedBytes::kPadding;
  if (parser.iterate(text.data(), text.size(), capacity).get(document)) return result;

  Document element;
  const char* const end = text.data() + text.size();
  ElementBuilder builder(element, text.data(), end, bomLength);
  builder.Reset(text);
  // After the root value, only spaces to the end.
  const auto onlySpaceAfter = [end](const char* at) {
    while (at < end && IsSpace(*at)) ++at;
    return at == end;
  };
  ondemand::json_type type;
  if (document.type().get(type)) return result;
  if (type == ondemand::json_type::array) {
    ondemand::array array;
    if (document.get_array().get(array)) return result;
    std::string_view open;
    if (document.raw_json_token().get(open)) return result;
    // Counted first, so that the records take exactly their room: a list
    // grown by doubling would hold up to twice that at its peak.
    std::size_t size = 0;
    if (array.count_elements().get(size)) return result;
    result.isArray = true;
    bool wanted = visitor.Begin(size);
    std::size_t index = 0;
    const char* after = open.data() + 1;
    for (auto item : array) {
      ondemand::value value;
      if (std::move(item).get(value)) return result;
      if (!builder.Gap(after, value.raw_json_token().data(), index ? ',' : 0)) return result;
      builder.Reset(text);
      after = builder.Walk(value, 1, wanted, nullptr);
      if (!after) return result;
      if (wanted) wanted = visitor.Element(index, element.root());
      ++index;
    }
    if (index != size) return result;
    result.size = size;
    after = builder.Closing(after, ']');
    result.valid = after && onlySpaceAfter(after) && AtEnd(document);
  } else if (type == ondemand::json_type::object) {
    ondemand::value root;
    if (document.get_value().get(root)) return result;
    const char* after = builder.Walk(root, 0, false, nullptr);
    result.valid = after && onlySpaceAfter(after) && AtEnd(document);
  } else {
    // A scalar document: its token runs on over the spaces to the end.
    std::string_view token;
    if (document.raw_json_token().get(token)) return result;
    result.valid = token.data() + token.size() == end &&
                   builder.Scalar(TrimTrailingSpace(token), false, nullptr);
  }
  return result;
}

}  // namespace platform::json
