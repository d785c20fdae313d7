#pragma once

// Qt asks this factory for the accessible objects of the windows' native
// widgets, and every accessibility event passes it on its way out.

class QObject;

namespace fmx {

class TForm;

// Once per process: accessible objects for the windows' native widgets.
void InstallAccessibility();
// The window whose native widget this is, or nullptr.
TForm* FormOfHost(QObject* object);

}  // namespace fmx
