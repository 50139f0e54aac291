#pragma once

#include <QString>

#include <string>

class QWidget;

namespace kalvo {

// The folder browser of the browse buttons: opened at the folder the setting's current value names
// (BrowseStartFolder), else at the home folder. Empty when the user cancels.
QString ChooseFolder(QWidget* owner, const QString& title, const std::string& currentValue);

}  // namespace kalvo
