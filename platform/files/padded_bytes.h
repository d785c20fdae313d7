#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace platform {

// Bytes followed by kPadding zeroed spare bytes, for a reader that loads
// whole vector registers and may look past the last byte. Growing leaves the
// new bytes unset (a file read into it writes them anyway), unlike
// std::string, which zero-fills what it grows by.
class PaddedBytes {
 public:
  static constexpr std::size_t kPadding = 64;

  PaddedBytes() = default;
  static PaddedBytes Copy(std::string_view bytes) {
    PaddedBytes copy;
    copy.resize(bytes.size());
    if (!bytes.empty()) std::memcpy(copy.data(), bytes.data(), bytes.size());
    return copy;
  }

  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view View() const { return {data_.get(), size_}; }
  operator std::string_view() const { return View(); }

  void reserve(std::size_t size) {
    if (size <= capacity_ && data_) return;
    auto grown = std::make_unique_for_overwrite<char[]>(size + kPadding);
    if (size_) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = size;
    ZeroPadding();
  }
  // The first `size` bytes stay; new ones are unset until written.
  void resize(std::size_t size) {
    if (size > capacity_ || !data_) reserve(size > capacity_ ? std::max(size, capacity_ * 2) : size);
    size_ = size;
    ZeroPadding();
  }
  void append(const char* bytes, std::size_t count) {
    const std::size_t at = size_;
    resize(size_ + count);
    std::memcpy(data_.get() + at, bytes, count);
    ZeroPadding();
  }

 private:
  void ZeroPadding() { std::memset(data_.get() + size_, 0, kPadding); }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace platform
