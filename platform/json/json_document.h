#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::json {

enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };

class Document;

// One value's kind and content, as read: `text` is a string's characters
// (UTF-8, escapes decoded) or a number as written, and empty for the other
// kinds; `flag` is a Boolean's value, or for a number whether it is written
// without fraction or exponent.
struct Item {
  Kind kind = Kind::Null;
  bool flag = false;
  std::string_view text;
};

// A read-only view of one value inside a Document. Cheap to copy; valid while
// the Document lives.
class Value {
 public:
  Kind kind() const;
  bool isNull() const { return kind() == Kind::Null; }
  bool isObject() const { return kind() == Kind::Object; }
  bool isArray() const { return kind() == Kind::Array; }

  bool boolean() const;
  // String content (UTF-8, escapes decoded) or a number's text as written.
  std::string_view text() const;
  // A number written without fraction or exponent.
  bool isWholeNumber() const;
  // Kind, text and flag at once.
  Item item() const;
  // The member name when this value sits in an object.
  std::string_view name() const;
  // Byte offsets in the file (byte-order mark included): where the value
  // starts, and where its member name's opening quote is.
  std::size_t position() const;
  std::size_t namePosition() const;

  // Elements of an array or members of an object, in file order.
  std::size_t size() const;
  class Iterator;
  Iterator begin() const;
  Iterator end() const;

  // The first member with exactly this name.
  std::optional<Value> member(std::string_view name) const;

 private:
  friend class Document;
  Value(const Document* document, std::uint32_t index) : document_(document), index_(index) {}
  const Document* document_;
  std::uint32_t index_;
};

class Value::Iterator {
 public:
  Value operator*() const { return Value(document_, index_); }
  Iterator& operator++();
  bool operator==(const Iterator& other) const { return index_ == other.index_; }

 private:
  friend class Value;
  Iterator(const Document* document, std::uint32_t index) : document_(document), index_(index) {}
  const Document* document_;
  std::uint32_t index_;
};

struct ParseError {
  enum class Code { None, Utf8, Syntax, TooDeep, TooLarge };
  Code code = Code::None;
  std::size_t offset = 0;  // byte offset in the file, byte-order mark included
  std::string message;
  // A syntax error inside an array or object: where the innermost one opened
  // (byte offset in the file), and which kind it is.
  std::optional<std::size_t> openedAt;
  Kind openedKind = Kind::Null;
};

// Values are kept in one flat array in file order; each container knows where
// its subtree ends, so walking needs no pointers and no recursion.
class Document {
 public:
  Value root() const { return Value(this, 0); }

 private:
  friend class Value;
  friend class DocumentBuilder;
  friend class DocumentSink;
  struct Node {
    Kind kind;
    bool flag;  // Boolean value, or "whole number" for numbers
    bool textInSource = false;  // the text is in source_, not in pool_
    bool nameInSource = false;  // the same for the member name
    std::uint32_t textOffset = 0, textLength = 0;
    std::uint32_t nameOffset = 0, nameLength = 0;
    std::uint32_t position = 0, namePosition = 0;  // byte offsets in the file
    std::uint32_t end = 0;    // index one past this node's subtree
    std::uint32_t count = 0;  // children of a container
  };
  std::vector<Node> nodes_;
  std::string pool_;
  // The bytes texts may be taken from as they are, without a copy; they
  // outlive the document.
  std::string_view source_;
};

// Inline: the catalog reader asks these a few dozen times per game.
inline Kind Value::kind() const { return document_->nodes_[index_].kind; }
inline bool Value::boolean() const { return document_->nodes_[index_].flag; }
inline bool Value::isWholeNumber() const {
  const auto& node = document_->nodes_[index_];
  return node.kind == Kind::Number && node.flag;
}
inline std::string_view Value::text() const {
  const auto& node = document_->nodes_[index_];
  const std::string_view from = node.textInSource ? document_->source_ : document_->pool_;
  return from.substr(node.textOffset, node.textLength);
}
inline Item Value::item() const {
  const auto& node = document_->nodes_[index_];
  return {node.kind, node.flag, text()};
}
inline std::string_view Value::name() const {
  const auto& node = document_->nodes_[index_];
  const std::string_view from = node.nameInSource ? document_->source_ : document_->pool_;
  return from.substr(node.nameOffset, node.nameLength);
}
inline std::size_t Value::position() const { return document_->nodes_[index_].position; }
inline std::size_t Value::namePosition() const { return document_->nodes_[index_].namePosition; }
inline std::size_t Value::size() const { return document_->nodes_[index_].count; }
inline Value::Iterator Value::begin() const { return Iterator(document_, index_ + 1); }
inline Value::Iterator Value::end() const {
  return Iterator(document_, document_->nodes_[index_].end);
}
inline Value::Iterator& Value::Iterator::operator++() {
  index_ = document_->nodes_[index_].end;
  return *this;
}

inline std::optional<Value> Value::member(std::string_view wanted) const {
  const auto& nodes = document_->nodes_;
  if (nodes[index_].kind != Kind::Object) return std::nullopt;
  for (std::uint32_t at = index_ + 1, end = nodes[index_].end; at < end; at = nodes[at].end) {
    if (nodes[at].nameLength == wanted.size() && Value(document_, at).name() == wanted) {
      return Value(document_, at);
    }
  }
  return std::nullopt;
}

inline constexpr int kMaxNesting = 512;

// Parses a whole file's bytes: one leading EF BB BF is skipped, the rest must
// be strict UTF-8 holding exactly one JSON value with optional whitespace.
std::optional<Document> Parse(std::string_view bytes, ParseError* error = nullptr);

}  // namespace platform::json
