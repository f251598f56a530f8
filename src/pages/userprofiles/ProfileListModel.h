#pragma once
// The rows of the profile list: one compact row per profile, kept as the database gave
// it, whose cell texts are made only when the list shows or asks for them. The list holds
// every matching profile, also 100,000 and more, so a fill is one reset and a sort orders
// an index permutation over values read once per sort.
//
// Cells as the record lists keep them: Qt::DisplayRole gives a cell's text and
// Qt::UserRole its tag (the state cell: the quality text for "OK", otherwise -1; the date
// cell: the stored date-time).
#include "records/RecordQueries.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

class ProfileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ProfileListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Ascending: the state by its numeric tag, the date by the stored date-time (what is
    // no date-time first), the texts in the order of the user's locale (Ä beside A),
    // letter case ignored; rows that compare equal keep their order. The selection
    // follows its rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void SetHeadings(const QStringList& headings);
    // Replaces every row by these, in their order (the selection is cleared).
    void Replace(QVector<RecordQueries::ListedProfile> rows);
    // A row made by the row builder (a saved or a newly added profile).
    void SetRow(int row, const RecordQueries::ProfileRow& profile);
    // Appends such a row; returns its index.
    int AppendRow(const RecordQueries::ProfileRow& profile);
    // The cells a bulk task rewrites, from the stored values.
    void SetDate(int row, const QString& stored);
    void SetState(int row, const QString& profileStatus, const QVariant& profileQuality);
    void SetLists(int row, const QString& subscribedLists);

    QString Address(int row) const;
    QString CellText(int row, int column) const;
    QVariant CellTag(int row, int column) const;
    // The row of an address, or -1.
    int RowOf(const QString& address) const;

private:
    struct Row {
        RecordQueries::ListedProfile profile;
        QString listsText;         // the lists cell, when the row came built
        bool listsBuilt = false;
    };
    static Row FromBuilt(const RecordQueries::ProfileRow& built);
    void CellsChanged(int row, int column);

    QVector<Row> m_rows;
    QStringList m_headings;
};
