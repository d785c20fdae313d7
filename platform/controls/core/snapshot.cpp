/*
 * Reads a rendered window image held in Data. Logical coordinates are turned into device pixels by
 * the image's device pixel ratio.
 */
#include "platform/controls/core/snapshot.h"

#include "platform/controls/core/qt_convert_p.h"
#include "platform/controls/core/snapshot_data_p.h"

namespace fmx {

TSnapshot::TSnapshot() : data_(std::make_unique<Data>()) {}
TSnapshot::TSnapshot(std::unique_ptr<Data> data) : data_(std::move(data)) {}
TSnapshot::~TSnapshot() = default;
TSnapshot::TSnapshot(TSnapshot&&) noexcept = default;
TSnapshot& TSnapshot::operator=(TSnapshot&&) noexcept = default;

int TSnapshot::Width() const { return data_->image.width(); }
int TSnapshot::Height() const { return data_->image.height(); }
double TSnapshot::DevicePixelRatio() const { return data_->image.devicePixelRatio(); }

std::uint32_t TSnapshot::DevicePixel(int x, int y) const {
  // A point outside the image gives 0 instead of a read.
  if (!data_->image.valid(x, y)) return 0;
  return data_->image.pixelColor(x, y).rgba();
}

std::uint32_t TSnapshot::Pixel(float x, float y) const {
  const double ratio = DevicePixelRatio();
  // Truncates toward zero: at ratio 2, logical (10.7, 3.2) reads device pixel (21, 6).
  return DevicePixel(int(x * ratio), int(y * ratio));
}

bool TSnapshot::SavePng(const std::u16string& path) const {
  // False when Qt cannot write the file.
  return data_->image.save(ToQString(path), "PNG");
}

}  // namespace fmx
