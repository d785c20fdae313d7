/*
 * Shared set-up for control tests. MakeForm returns a window the caller owns. AddRectangle places
 * a rectangle, built with the form, under any parent at a position relative to that parent.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/core/form.h"
#include "platform/controls/widgets/image.h"
#include "platform/controls/widgets/label.h"
#include "platform/controls/widgets/rectangle.h"
#include "support/colors.h"

// A plain window, 300 by 200, dark background, for control tests.
inline std::unique_ptr<fmx::TForm> MakeForm() {
  auto form = std::make_unique<fmx::TForm>();
  form->SetClientWidth(300);
  form->SetClientHeight(200);
  // Tests compare snapshot pixels against this background colour to tell where nothing else was
  // painted.
  form->SetFillColor(0xFF1E1E1E);
  return form;
}

inline fmx::TRectangle* AddRectangle(fmx::TForm& form, fmx::TControl* parent, float x, float y,
                                     float w, float h) {
  auto* r = new fmx::TRectangle(&form);
  r->SetParent(parent);
  r->SetPosition(x, y);
  r->SetSize(w, h);
  return r;
}

using testing_support::Blue;
using testing_support::ColorNear;
using testing_support::Green;
using testing_support::Red;
