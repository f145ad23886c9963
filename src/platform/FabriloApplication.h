#pragma once

#include <QApplication>

// The application object: a run-time error that escapes a handler is shown
// with its number and description, and the program goes on.
class FabriloApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

// The message of such an error: "Run-time error 'n':" and the description.
std::string UnhandledErrorText(int number, const std::string& description);
