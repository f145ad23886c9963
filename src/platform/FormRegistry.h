#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

// The loaded windows of the program, in the order they were created. A window
// is loaded by its first access through Forms::X() and unloaded by Forms::Unload;
// the next access then creates it anew.
namespace Forms {

// Called by FormSlot; `forget` clears the slot that owns the window.
void Register(QWidget* form, const std::string& name, std::function<void()> forget);
// Hides the window, forgets it and deletes it once control is back in the
// event loop (so a window may unload itself from its own handler). No
// question is asked. An unknown window is ignored.
void Unload(QWidget* form);
bool IsLoaded(const std::string& name);
// Names of the loaded windows, in loading order.
std::vector<std::string> LoadedNames();
// Unloads every loaded window except the one named `except`, in loading order.
void UnloadAll(const std::string& except = "");

} // namespace Forms

// Holds one window of type T: created hidden on first Get(), forgotten on unload.
template <class T> class FormSlot {
public:
    explicit FormSlot(const char* name) : mName(name) {}

    T& Get() {
        if (!mForm) {
            T* form = new T();
            form->setObjectName(QString::fromLatin1(mName));
            mForm = form;
            Forms::Register(form, mName, [this] { mForm = nullptr; });
        }
        return *mForm;
    }
    bool Loaded() const { return mForm != nullptr; }

private:
    const char* mName;
    T* mForm = nullptr;
};
