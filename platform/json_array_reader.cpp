#include "platform/json_array_reader.h"

#include <cstring>
#include <limits>

#include <simdjson.h>

#include "json_scalars.h"
#include "utf8.h"

namespace platform::json {

namespace ondemand = simdjson::ondemand;

namespace {

// A member's name while its value is read.
struct Name {
  struct Text {
    std::uint32_t offset = 0, length = 0;
    bool inSource = false;  // else in the document's pool
  } text;
  std::uint32_t position = 0;  // of its opening quote in the file
};

}  // namespace

// Walks simdjson's on-demand values, checking every one, and writes the
// element being read into a Document of its own. The parser checks UTF-8,
// control characters in strings and unclosed strings over the whole input
// before the walk; what it leaves to its getters (numbers, escapes, literal
// words, nesting) is checked here from the raw tokens, by the rules Parse
// follows, so that both accept the same files.
class ElementBuilder {
 public:
  ElementBuilder(Document& document, const char* base, std::size_t bomLength)
      : document_(document), base_(base), bomLength_(bomLength) {}

  void Reset(std::string_view source) {
    document_.nodes_.clear();
    document_.pool_.clear();
    document_.source_ = source;
  }

  // Checks `value` and all it holds; with `build`, adds its nodes too.
  // `depth` counts the arrays and objects around it.
  bool Walk(ondemand::value value, int depth, bool build, const Name* name) {
    const std::string_view token = value.raw_json_token();
    if (token.empty()) return false;
    switch (token.front()) {
      case '{': {
        if (depth >= kMaxNesting) return false;
        ondemand::object object;
        if (value.get_object().get(object)) return false;
        const std::uint32_t at = build ? Add(Kind::Object, false, token, name) : 0;
        for (auto result : object) {
          ondemand::field field;
          if (std::move(result).get(field)) return false;
          const char* quote = field.key().raw() - 1;
          Name member;
          if (!ReadKey(quote, build, member)) return false;
          if (!Walk(field.value(), depth + 1, build, &member)) return false;
        }
        if (build) Close(at);
        return true;
      }
      case '[': {
        if (depth >= kMaxNesting) return false;
        ondemand::array array;
        if (value.get_array().get(array)) return false;
        const std::uint32_t at = build ? Add(Kind::Array, false, token, name) : 0;
        for (auto result : array) {
          ondemand::value element;
          if (std::move(result).get(element)) return false;
          if (!Walk(element, depth + 1, build, nullptr)) return false;
        }
        if (build) Close(at);
        return true;
      }
      default:
        return Scalar(token, build, name);
    }
  }

  // A scalar from its raw token, which runs on over the spaces after it.
  bool Scalar(std::string_view token, bool build, const Name* name) {
    token = TrimTrailingSpace(token);
    switch (token.front()) {
      case '"': {
        const std::string_view inner = token.substr(1, token.size() - 2);
        if (inner.find('\\') == std::string_view::npos) {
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
  // Reads the member name whose opening quote is at `quote`.
  bool ReadKey(const char* quote, bool build, Name& name) {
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
      return true;
    }
    if (!build) return UnescapeString(inner, nullptr);
    std::string& pool = document_.pool_;
    const std::size_t from = pool.size();
    if (!UnescapeString(inner, &pool)) return false;
    name.text = {static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(pool.size() - from),
                 false};
    return true;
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
  ElementBuilder builder(element, text.data(), bomLength);
  builder.Reset(text);
  ondemand::json_type type;
  if (document.type().get(type)) return result;
  if (type == ondemand::json_type::array) {
    ondemand::array array;
    if (document.get_array().get(array)) return result;
    std::size_t size = 0;
    if (array.count_elements().get(size)) return result;
    result.isArray = true;
    result.size = size;
    bool wanted = visitor.Begin(size);
    std::size_t index = 0;
    for (auto item : array) {
      ondemand::value value;
      if (std::move(item).get(value)) return result;
      builder.Reset(text);
      if (!builder.Walk(value, 1, wanted, nullptr)) return result;
      if (wanted) wanted = visitor.Element(index, element.root());
      ++index;
    }
  } else if (type == ondemand::json_type::object) {
    ondemand::value root;
    if (document.get_value().get(root)) return result;
    if (!builder.Walk(root, 0, false, nullptr)) return result;
  } else {
    // A scalar document: its token runs on over the spaces to the end.
    std::string_view token;
    if (document.raw_json_token().get(token)) return result;
    result.valid = token.data() + token.size() == text.data() + text.size() &&
                   builder.Scalar(token, false, nullptr);
    return result;
  }
  result.valid = AtEnd(document);
  return result;
}

}  // namespace platform::json
