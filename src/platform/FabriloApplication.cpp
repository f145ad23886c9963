/*
 * Catches exceptions that escape event handling and shows them in a critical message box: a
 * RuntimeError as "Run-time error 'n':", a blank line and its description, any other by its what()
 * text.
 */
#include "FabriloApplication.h"

#include "MessageBox.h"
#include "RuntimeError.h"

std::string UnhandledErrorText(int number, const std::string& description) {
    return "Run-time error '" + std::to_string(number) + "':\r\n\r\n" + description;
}

bool FabriloApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeError& e) {
        MsgBox(UnhandledErrorText(e.Number(), e.Description()), MsgStyle::Critical);
    } catch (const std::exception& e) {
        MsgBox(e.what(), MsgStyle::Critical);
    }
    return false;
}
