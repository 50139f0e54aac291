/*
 * Picks a start folder from the current value and the home folder, then waits in Qt's folder
 * dialog for the user's choice.
 */
#include "ui/folder_browser.h"

#include <QFileDialog>

#include "app/browse_start_folder.h"
#include "platform/system_info.h"

namespace kalvo {

QString ChooseFolder(QWidget* owner, const QString& title, const std::string& currentValue) {
    const std::string start = BrowseStartFolder(currentValue, HomeFolder());
    return QFileDialog::getExistingDirectory(owner, title, QString::fromStdString(start));
}

}  // namespace kalvo
