/*
 * Defines the single global TApplication, which owns QApplication through Toolkit and drives the
 * form lifecycle. CreateForm only records a creator and a forgetter per form. Run builds every
 * form, shows the first, runs QApplication::exec, then destroys the forms in reverse order, clears
 * their references and ends the toolkit. Initialize must come first, since Run's exec needs the
 * QApplication it makes.
 */
#include "platform/controls/core/application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include "platform/controls/core/form.h"
#include "platform/controls/core/qt_convert_p.h"

namespace fmx {

TApplication Application;

struct TApplication::Toolkit {
  // argc is kept by reference because QApplication holds on to it for its lifetime.
  Toolkit(int& argc, char** argv) : app(argc, argv) {}
  QApplication app;
};

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::Initialize(int& argc, char** argv) {
  toolkit_ = std::make_unique<Toolkit>(argc, argv);
  // The program's icon, when the executable carries one.
  if (QFile::exists(QStringLiteral(":/velmar/icon.png"))) {
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmar/icon.png")));
  }
}

int TApplication::Run() {
  std::vector<TForm*> forms;
  for (auto& create : creators_) {
    TForm* form = create();
    // Forms are built and get their create event in registration order.
    form->DoCreate();
    forms.push_back(form);
  }
  int code = 0;
  if (!forms.empty()) {
    // Only the first form is shown; with no forms, no loop runs and the code stays 0.
    forms.front()->Show();
    code = QApplication::exec();
  }
  // Forms are destroyed last first, before QApplication goes.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    (*it)->DoDestroy();
    delete *it;
  }
  // References are cleared only after their forms are deleted.
  for (auto& forget : forgetters_) forget();
  toolkit_.reset();
  return code;
}

// Ends QApplication without creating or destroying any form.
void TApplication::Shutdown() { toolkit_.reset(); }

std::u16string TApplication::Title() const {
  // The name comes from QCoreApplication::applicationName.
  return FromQString(QCoreApplication::applicationName());
}

}  // namespace fmx
