/*
 * Keeps one list of the loaded windows in creation order, each with its name and a callback that
 * clears the FormSlot holding it. A window leaves the list through Unload or by being destroyed,
 * and either way the callback runs once, after its entry is gone.
 */
#include "FormRegistry.h"

#include <QObject>

#include <algorithm>

namespace {

struct LoadedForm {
    QWidget* Form;
    std::string Name;
    std::function<void()> Forget;
};

std::vector<LoadedForm>& Loaded() {
    static std::vector<LoadedForm> forms;
    return forms;
}

// Removes the entry and clears its slot; false when the window is not listed.
bool Forget(QWidget* form) {
    auto& forms = Loaded();
    auto found =
        std::find_if(forms.begin(), forms.end(), [form](const LoadedForm& f) { return f.Form == form; });
    if (found == forms.end())
        return false;
    // Moved out before erase destroys the entry and called after it, so the slot is cleared only
    // once the list no longer holds the window.
    std::function<void()> forget = std::move(found->Forget);
    forms.erase(found);
    forget();
    return true;
}

} // namespace

namespace Forms {

void Register(QWidget* form, const std::string& name, std::function<void()> forget) {
    Loaded().push_back({form, name, std::move(forget)});
    // a window deleted some other way must not stay listed as loaded
    QObject::connect(form, &QObject::destroyed, [form] { Forget(form); });
}

void Unload(QWidget* form) {
    if (!Forget(form))
        return;
    form->hide();
    form->deleteLater();
}

bool IsLoaded(const std::string& name) {
    const auto& forms = Loaded();
    return std::any_of(forms.begin(), forms.end(), [&](const LoadedForm& f) { return f.Name == name; });
}

std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (const auto& form : Loaded())
        names.push_back(form.Name);
    return names;
}

void UnloadAll(const std::string& except) {
    // The pointers are gathered first because Unload erases from the list being walked.
    std::vector<QWidget*> forms;
    for (const auto& form : Loaded())
        if (form.Name != except)
            forms.push_back(form.Form);
    for (QWidget* form : forms)
        Unload(form);
}

} // namespace Forms
