/*
 * Finds a dialog's control by id with a linear search in creation order; the mutable overload
 * reuses the const one.
 */
#include "app/dialog_template.h"

#include <utility>

namespace kalvo {

const ControlTemplate* DialogTemplate::FindControl(int id) const {
    if (id == kNoControlId) return nullptr;
    for (const ControlTemplate& control : controls) {
        if (control.id == id) return &control;
    }
    return nullptr;
}

ControlTemplate* DialogTemplate::FindControl(int id) {
    return const_cast<ControlTemplate*>(std::as_const(*this).FindControl(id));
}

}  // namespace kalvo
