// The checker looks at pictures through the pictures service and builds no
// window: the control layer is not there for it, and this must not build.
#include "platform/controls/core/form.h"
