#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

#include "engine/model/file_entry.h"

namespace kalvo {

// The plan of a run as the confirmation list shows it: one row per file in the plan's order, with the
// source folder, source name, destination folder and new name. A model, so that a plan of ten
// thousand files is shown without a widget or an item per cell.
class PlanModel : public QAbstractTableModel {
public:
    // `headers`: the four column headers.
    explicit PlanModel(QStringList headers, QObject* parent = nullptr);

    void SetPlan(std::vector<FileEntry> plan);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    std::vector<FileEntry> m_plan;
};

}  // namespace kalvo
