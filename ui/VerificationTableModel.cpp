#include "ui/VerificationTableModel.h"

#include "ui/LookAndFeel.h"
#include "ui/StateImages.h"

namespace korva::ui {

namespace {

// The file list's images: 0 for an error, 4 for a warning.
constexpr int kErrorImage = 0;
constexpr int kWarningImage = 4;

QString cellText(const verify::VerificationFinding& f, int column)
{
    switch (column) {
    case VerificationTableModel::Status: return verify::severityText(f.severity);
    case VerificationTableModel::Arquivo: return f.arquivo.isEmpty() ? QStringLiteral("(pasta)") : f.arquivo;
    case VerificationTableModel::Linha: return f.linha > 0 ? QString::number(f.linha) : QString();
    case VerificationTableModel::Campo: return f.campo > 0 ? QString::number(f.campo) : QString();
    case VerificationTableModel::Descricao: return f.mensagem;
    }
    return {};
}

}  // namespace

VerificationTableModel::VerificationTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void VerificationTableModel::setFindings(std::vector<verify::VerificationFinding> findings)
{
    beginResetModel();
    findings_ = std::move(findings);
    endResetModel();
}

QString VerificationTableModel::title(int column)
{
    switch (column) {
    case Status: return QStringLiteral("MSG");
    case Arquivo: return QStringLiteral("Arquivo REM");
    case Linha: return QStringLiteral("N.º da Linha");
    case Campo: return QStringLiteral("Campo");
    case Descricao: return QStringLiteral("Descrição do Erro / Advertência");
    }
    return {};
}

int VerificationTableModel::width(int column)
{
    static const int widths[ColumnCount] = {34, 241, 73, 50, 0};
    return column >= 0 && column < ColumnCount ? widths[column] : 0;
}

int VerificationTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(findings_.size());
}

int VerificationTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant VerificationTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const verify::VerificationFinding& f = findings_[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return column == Status ? QVariant() : QVariant(cellText(f, column));
    case Qt::DecorationRole:
        if (column == Status)
            return stateImage(f.severity == verify::FindingSeverity::Erro ? kErrorImage : kWarningImage);
        return {};
    case Qt::ToolTipRole:
        return column == Status || column == Descricao ? QVariant(cellText(f, column)) : QVariant();
    case SortRole:
        if (column == Linha)
            return f.linha;
        if (column == Campo)
            return f.campo;
        return cellText(f, column);
    default:
        return {};
    }
}

QVariant VerificationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return title(section);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::FontRole: return section == Status ? QVariant(uiFont(8, true)) : QVariant();
    default: return {};
    }
}

}  // namespace korva::ui
