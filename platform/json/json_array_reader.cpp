#include "platform/json/json_array_reader.h"

#include <bit>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <simdjson.h>

#include "platform/json/json_scalars_p.h"
#include "platform/text/short_bytes.h"
#include "platform/text/utf8.h"

namespace platform::json {

namespace ondemand = simdjson::ondemand;

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

// The high bit of each byte of `word` that is `byte`. Bits can also be set
// above a true match, never below one: the lowest set bit is always true.
inline std::uint64_t BytesEqual(std::uint64_t word, char byte) {
  const std::uint64_t zeroWhereEqual = word ^ (kEachByte * static_cast<unsigned char>(byte));
  return (zeroWhereEqual - kEachByte) & ~zeroWhereEqual & (kEachByte << 7);
}

// Whether a text holds a backslash. Most texts are a few words long: eight
// bytes at a step, the last eight overlapping those before, beat both a loop
// over bytes and a call to memchr; a long text is left to the library's
// search.
bool HasBackslash(std::string_view text) {
  const std::size_t size = text.size();
  if (size < 8) {
    for (char c : text) {
      if (c == '\\') return true;
    }
    return false;
  }
  if (size > 64) return text.find('\\') != std::string_view::npos;
  for (std::size_t i = 0; i + 8 < size; i += 8) {
    if (BytesEqual(LoadWord(text.data() + i), '\\')) return true;
  }
  return BytesEqual(LoadWord(text.data() + size - 8), '\\') != 0;
}

// The first quote or backslash from `at` on, of which there is one before
// the end of the bytes; the padding after them makes the last steps of eight
// safe to read.
const char* NextQuoteOrBackslash(const char* at) {
  if constexpr (std::endian::native == std::endian::little) {
    for (;; at += 8) {
      const std::uint64_t word = LoadWord(at);
      const std::uint64_t marks = BytesEqual(word, '"') | BytesEqual(word, '\\');
      if (marks) return at + std::countr_zero(marks) / 8;
    }
  } else {
    while (*at != '"' && *at != '\\') ++at;
    return at;
  }
}

// JSON's four whitespace bytes.
inline bool IsSpace(char c) {
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\n' || c == '\r' || c == '\t');
}

// A member's name while its value is read, as the sink keeps it.
template <typename Text>
struct Name {
  Text text;
  std::uint32_t position = 0;  // of its opening quote in the file
};

// The bytes a read works on: the file without its byte-order mark.
struct Source {
  std::string_view text;
  std::size_t bomLength = 0;
};

// The same refusals as Parse, before the parser sees the bytes: a second
// byte-order mark is no whitespace. (A NUL anywhere is refused on the way:
// the parser refuses it inside a string, and outside one it is neither
// whitespace nor part of any token that the walk lets pass.)
std::optional<Source> Prepare(const PaddedBytes& bytes) {
  Source source{bytes.View()};
  if (source.text.starts_with(kByteOrderMark)) {
    source.bomLength = kByteOrderMark.size();
    source.text.remove_prefix(source.bomLength);
  }
  if (source.text.empty() || source.text.size() >= std::numeric_limits<std::uint32_t>::max() / 2) {
    return std::nullopt;
  }
  if (source.text.starts_with(kByteOrderMark)) return std::nullopt;
  return source;
}

// What a walk tells nobody: values that are checked and not wanted.
struct CheckSink {
  struct NameText {};
  bool Unescape(std::string_view inner, std::string_view&) { return UnescapeString(inner, nullptr); }
  NameText KeepName(std::string_view) { return {}; }
  bool Open(Kind, std::string_view, const Name<NameText>*) { return false; }
  void Close() {}
  void Scalar(const Item&, std::string_view, const Name<NameText>*) {}
};

}  // namespace

// Walks simdjson's on-demand values, checking every one, and tells a sink
// what it finds. The parser checks UTF-8, control characters in strings and
// unclosed strings over the whole input before the walk, and finds where
// each token starts. Everything else is checked here, by the rules Parse
// follows, so that both accept the same files: the scalars from their raw
// tokens (numbers, escapes, literal words) and the structure from the bytes
// between tokens (exactly one ',' between elements and members, one ':'
// after a name, the closing bracket), since the parser's iteration lets some
// misplaced separators pass; and nesting.
//
// A sink answers Open with whether it wants what a container holds; what it
// does not want is walked through CheckSink.
class Walker {
 public:
  explicit Walker(const Source& source)
      : base_(source.text.data()), end_(source.text.data() + source.text.size()) {}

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

  bool OnlySpaceAfter(const char* at) const {
    while (at < end_ && IsSpace(*at)) ++at;
    return at == end_;
  }

  // Checks `value`, whose raw token is `token`, and all it holds, telling
  // `sink`. `depth` counts the arrays and objects around it. Answers where
  // the value ends (after its last byte), or nothing when it is not sound.
  template <typename Sink>
  const char* Walk(ondemand::value value, std::string_view token, int depth, Sink& sink,
                   const Name<typename Sink::NameText>* name) {
    if (token.empty()) return nullptr;
    switch (token.front()) {
      case '{': {
        if (depth >= kMaxNesting) return nullptr;
        ondemand::object object;
        if (value.get_object().get(object)) return nullptr;
        if (!sink.Open(Kind::Object, token, name)) return Members(object, token, depth, check_);
        const char* after = Members(object, token, depth, sink);
        sink.Close();
        return after;
      }
      case '[': {
        if (depth >= kMaxNesting) return nullptr;
        ondemand::array array;
        if (value.get_array().get(array)) return nullptr;
        if (!sink.Open(Kind::Array, token, name)) return Elements(array, token, depth, check_);
        const char* after = Elements(array, token, depth, sink);
        sink.Close();
        return after;
      }
      default: {
        const std::string_view trimmed = TrimTrailingSpace(token);
        if (!Scalar(trimmed, sink, name)) return nullptr;
        return trimmed.data() + trimmed.size();
      }
    }
  }

  // A scalar from its raw token, without the spaces after it.
  template <typename Sink>
  bool Scalar(std::string_view token, Sink& sink, const Name<typename Sink::NameText>* name) {
    if (token.empty()) return false;
    switch (token.front()) {
      case '"': {
        // The parser ends a string's token at its closing quote.
        if (token.size() < 2 || token.back() != '"') return false;
        std::string_view text = token.substr(1, token.size() - 2);
        if (HasBackslash(text) && !sink.Unescape(text, text)) return false;
        sink.Scalar(Item{Kind::String, false, text}, token, name);
        return true;
      }
      case 't':
      case 'f':
      case 'n':
        if (token != "true" && token != "false" && token != "null") return false;
        sink.Scalar(Item{token == "null" ? Kind::Null : Kind::Boolean, token == "true", {}}, token,
                    name);
        return true;
      default:
        if (!IsJsonNumber(token)) return false;
        sink.Scalar(Item{Kind::Number, token.find_first_of(".eE") == std::string_view::npos, token},
                    token, name);
        return true;
    }
  }

  CheckSink& Check() { return check_; }

 private:
  template <typename Sink>
  const char* Members(ondemand::object& object, std::string_view open, int depth, Sink& sink) {
    const char* after = open.data() + 1;
    bool first = true;
    for (auto result : object) {
      ondemand::field field;
      if (std::move(result).get(field)) return nullptr;
      const char* quote = field.key().raw() - 1;
      if (!Gap(after, quote, first ? 0 : ',')) return nullptr;
      first = false;
      Name<typename Sink::NameText> member;
      const char* keyEnd = ReadKey(quote, sink, member);
      if (!keyEnd) return nullptr;
      ondemand::value& memberValue = field.value();
      const std::string_view token = memberValue.raw_json_token();
      if (!Gap(keyEnd, token.data(), ':')) return nullptr;
      after = Walk(memberValue, token, depth + 1, sink, &member);
      if (!after) return nullptr;
    }
    return Closing(after, '}');
  }

  template <typename Sink>
  const char* Elements(ondemand::array& array, std::string_view open, int depth, Sink& sink) {
    const char* after = open.data() + 1;
    bool first = true;
    for (auto result : array) {
      ondemand::value element;
      if (std::move(result).get(element)) return nullptr;
      const std::string_view token = element.raw_json_token();
      if (!Gap(after, token.data(), first ? 0 : ',')) return nullptr;
      first = false;
      after = Walk(element, token, depth + 1, sink, nullptr);
      if (!after) return nullptr;
    }
    return Closing(after, ']');
  }

  // Reads the member name whose opening quote is at `quote`; answers the
  // place after its closing quote, or nothing.
  template <typename Sink>
  const char* ReadKey(const char* quote, Sink& sink, Name<typename Sink::NameText>& name) {
    if (quote < base_ || *quote != '"') return nullptr;
    // The parser has found every string closed before the end, so the
    // closing quote is there to be found.
    const char* at = quote + 1;
    bool escaped = false;
    for (;;) {
      at = NextQuoteOrBackslash(at);
      if (*at == '"') break;
      escaped = true;
      at += 2;  // the backslash and the character it escapes
    }
    std::string_view text(quote + 1, static_cast<std::size_t>(at - quote - 1));
    name.position = static_cast<std::uint32_t>(quote - base_);
    if (escaped && !sink.Unescape(text, text)) return nullptr;
    name.text = sink.KeepName(text);
    return at + 1;
  }

  const char* base_;  // the first byte after the byte-order mark
  const char* end_;   // one past the last byte
  CheckSink check_;
};

// Builds each element into a Document of its own for an ArrayVisitor.
class DocumentSink {
 public:
  struct NameText {
    std::uint32_t offset = 0, length = 0;
    bool inSource = false;  // else in the document's pool
  };

  DocumentSink(ArrayVisitor& visitor, Document& document, const Source& source)
      : visitor_(visitor), document_(document), base_(source.text.data()), bomLength_(source.bomLength) {
    document_.source_ = source.text;
  }

  // The visitor is told the number of elements first.
  static constexpr bool kCountsFirst = true;
  bool Begin(std::size_t size) { return visitor_.Begin(size); }
  void BeginElement(std::size_t) {
    document_.nodes_.clear();
    document_.pool_.clear();
  }
  bool EndElement(std::size_t index) { return visitor_.Element(index, document_.root()); }

  bool Unescape(std::string_view inner, std::string_view& text) {
    std::string& pool = document_.pool_;
    const std::size_t from = pool.size();
    if (!UnescapeString(inner, &pool)) return false;
    text = std::string_view(pool).substr(from);
    return true;
  }
  NameText KeepName(std::string_view text) {
    const bool inSource = InSource(text);
    const std::string_view from = inSource ? document_.source_ : std::string_view(document_.pool_);
    return {static_cast<std::uint32_t>(text.data() - from.data()),
            static_cast<std::uint32_t>(text.size()), inSource};
  }
  bool Open(Kind kind, std::string_view token, const Name<NameText>* name) {
    open_.push_back(Add(kind, false, token, name));
    return true;
  }
  void Close() {
    document_.nodes_[open_.back()].end = static_cast<std::uint32_t>(document_.nodes_.size());
    open_.pop_back();
  }
  void Scalar(const Item& item, std::string_view token, const Name<NameText>* name) {
    Add(item.kind, item.flag, token, name);
    if (item.kind != Kind::String && item.kind != Kind::Number) return;
    Document::Node& node = document_.nodes_.back();
    const NameText text = KeepName(item.text);
    node.textInSource = text.inSource;
    node.textOffset = text.offset;
    node.textLength = text.length;
  }

 private:
  bool InSource(std::string_view text) const {
    const std::string_view source = document_.source_;
    return text.data() >= source.data() && text.data() <= source.data() + source.size();
  }

  std::uint32_t Add(Kind kind, bool flag, std::string_view token, const Name<NameText>* name) {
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
      node.namePosition = static_cast<std::uint32_t>(name->position + bomLength_);
    }
    node.end = at + 1;
    return at;
  }

  std::uint32_t Offset(const char* at) const {
    return static_cast<std::uint32_t>(static_cast<std::size_t>(at - base_) + bomLength_);
  }

  ArrayVisitor& visitor_;
  Document& document_;
  const char* base_;
  std::size_t bomLength_;
  std::vector<std::uint32_t> open_;
};

namespace {

// Picks the wanted members of each element for an ArrayPickVisitor.
class PickSink {
 public:
  using NameText = std::string_view;

  PickSink(const MemberNames& names, ArrayPickVisitor& visitor) : visitor_(visitor), picked_(names) {}

  static constexpr bool kCountsFirst = false;
  bool Begin(std::size_t) { return true; }
  void BeginElement(std::size_t) {
    depth_ = 0;
    picked_.Clear();
    decoded_.clear();
  }
  bool EndElement(std::size_t index) { return visitor_.Element(index, element_, picked_); }

  // Each decoded text in a string of its own, which stays where it is until
  // the element ends: what was picked refers to it until then.
  bool Unescape(std::string_view inner, std::string_view& text) {
    std::string& decoded = decoded_.emplace_back();
    if (!UnescapeString(inner, &decoded)) return false;
    text = decoded;
    return true;
  }
  NameText KeepName(std::string_view text) { return text; }
  bool Open(Kind kind, std::string_view, const Name<NameText>* name) {
    if (!Tell(Item{kind, false, {}}, name) || kind != Kind::Object) return false;
    ++depth_;
    return true;
  }
  void Close() { --depth_; }
  void Scalar(const Item& item, std::string_view, const Name<NameText>* name) { Tell(item, name); }

 private:
  // Answers whether the members of this value are wanted.
  bool Tell(const Item& item, const Name<NameText>* name) {
    switch (depth_) {
      case 0:
        element_ = item;
        return true;
      case 1:
        return picked_.Take(name->text, item);
      default:
        picked_.TakeNested(name->text, item);
        return false;
    }
  }

  ArrayPickVisitor& visitor_;
  PickedMembers picked_;
  Item element_;
  int depth_ = 0;  // objects open whose members are picked
  std::deque<std::string> decoded_;
};

bool AtEnd(ondemand::document& document) {
  return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

// The walk of the whole document, the root array's elements told to `sink`.
template <typename Sink>
ArrayRead ReadRoot(const Source& source, Sink& sink) {
  ArrayRead result;
  const std::string_view text = source.text;
  ondemand::parser parser;
  ondemand::document document;
  const std::size_t capacity = text.size() + PaddedBytes::kPadding;
  if (parser.iterate(text.data(), text.size(), capacity).get(document)) return result;

  Walker walker(source);
  ondemand::json_type type;
  if (document.type().get(type)) return result;
  if (type == ondemand::json_type::array) {
    ondemand::array array;
    if (document.get_array().get(array)) return result;
    std::string_view open;
    if (document.raw_json_token().get(open)) return result;
    // Counted first for a visitor that wants the number before the
    // elements (it costs a pass over the file).
    std::size_t size = 0;
    if constexpr (Sink::kCountsFirst) {
      if (array.count_elements().get(size)) return result;
    }
    result.isArray = true;
    bool wanted = sink.Begin(size);
    std::size_t index = 0;
    const char* after = open.data() + 1;
    for (auto item : array) {
      ondemand::value value;
      if (std::move(item).get(value)) return result;
      const std::string_view token = value.raw_json_token();
      if (!walker.Gap(after, token.data(), index ? ',' : 0)) return result;
      if (wanted) {
        sink.BeginElement(index);
        after = walker.Walk(value, token, 1, sink, nullptr);
        if (!after) return result;
        wanted = sink.EndElement(index);
      } else {
        after = walker.Walk(value, token, 1, walker.Check(), nullptr);
        if (!after) return result;
      }
      ++index;
    }
    if (Sink::kCountsFirst && index != size) return result;
    result.size = index;
    after = walker.Closing(after, ']');
    result.valid = after && walker.OnlySpaceAfter(after) && AtEnd(document);
  } else if (type == ondemand::json_type::object) {
    ondemand::value root;
    if (document.get_value().get(root)) return result;
    const char* after = walker.Walk(root, root.raw_json_token(), 0, walker.Check(), nullptr);
    result.valid = after && walker.OnlySpaceAfter(after) && AtEnd(document);
  } else {
    // A scalar document: its token runs on over the spaces to the end.
    std::string_view token;
    if (document.raw_json_token().get(token)) return result;
    result.valid = token.data() + token.size() == text.data() + text.size() &&
                   walker.Scalar(TrimTrailingSpace(token), walker.Check(), nullptr);
  }
  return result;
}

}  // namespace

ArrayRead ReadArray(const PaddedBytes& bytes, ArrayVisitor& visitor) {
  const auto source = Prepare(bytes);
  if (!source) return {};
  Document element;
  DocumentSink sink(visitor, element, *source);
  return ReadRoot(*source, sink);
}

ArrayRead ReadArray(const PaddedBytes& bytes, const MemberNames& names, ArrayPickVisitor& visitor) {
  const auto source = Prepare(bytes);
  if (!source) return {};
  PickSink sink(names, visitor);
  return ReadRoot(*source, sink);
}

}  // namespace platform::json
