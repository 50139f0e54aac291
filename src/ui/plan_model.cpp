/*
 * Serves a plan to a Qt view on request: the view asks for the counts and then for single cells,
 * and each answer is read straight from the stored vector. The plan changes only as a whole,
 * through SetPlan.
 */
#include "ui/plan_model.h"

#include <utility>

namespace kalvo {

namespace {

constexpr int kColumns = 4;

const std::string& CellOf(const FileEntry& entry, int column) {
    switch (column) {
        case 0: return entry.sourceFolder;
        case 1: return entry.sourceName;
        case 2: return entry.destFolder;
        default: return entry.newFileName;
    }
}

}  // namespace

PlanModel::PlanModel(QStringList headers, QObject* parent) : QAbstractTableModel(parent), m_headers(std::move(headers)) {}

void PlanModel::SetPlan(std::vector<FileEntry> plan) {
    // The swap has to sit between the two reset calls, since views drop their indexes on a reset
    // and read the counts anew.
    beginResetModel();
    m_plan = std::move(plan);
    endResetModel();
}

int PlanModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_plan.size());
}

int PlanModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant PlanModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    return QString::fromStdString(CellOf(m_plan[static_cast<size_t>(index.row())], index.column()));
}

QVariant PlanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= m_headers.size()) return {};
    return m_headers[section];
}

}  // namespace kalvo
