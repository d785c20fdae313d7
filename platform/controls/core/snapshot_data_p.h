/*
 * Holds the QImage behind TSnapshot, kept out of its public header.
 */
#pragma once

#include <QImage>

#include "platform/controls/core/snapshot.h"

namespace fmx {

struct TSnapshot::Data {
  QImage image;
};

}  // namespace fmx
