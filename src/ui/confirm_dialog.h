#pragma once

#include <QDialog>

#include <memory>
#include <vector>

#include "engine/model/file_entry.h"
#include "engine/model/run_questions.h"
#include "ui/dialog_controls.h"

namespace kalvo {

class DialogTemplate;
class PlanModel;
class StringTable;

// The confirmation dialog: the plan of a run in a list, continue or stop. Created once, hidden and
// modeless, and shown by the worker's confirmation step while the worker waits for the answer.
class ConfirmDialog : public QDialog {
public:
    ConfirmDialog(const DialogTemplate& dialog, const StringTable& texts, QWidget* parent);
    ~ConfirmDialog() override;

    // Shows `plan` in the list (the rows of the last plan go) and makes the answer Pending.
    void Fill(std::vector<FileEntry> plan);
    // Shows the dialog centred on its parent's screen, with the keyboard focus.
    void ShowCentred();
    ConfirmAnswer Answer() const { return m_answer; }
    const DialogControls& Controls() const { return m_controls; }

    // Continue (button 1, Enter) and stop (button 2, Esc) answer and hide.
    void accept() override;
    void reject() override;

protected:
    // A close request answers stop.
    void closeEvent(QCloseEvent* event) override;

private:
    void Decide(ConfirmAnswer answer);

    DialogControls m_controls;
    PlanModel* m_model;
    ConfirmAnswer m_answer = ConfirmAnswer::Pending;
};

}  // namespace kalvo
