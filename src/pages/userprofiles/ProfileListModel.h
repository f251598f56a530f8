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
#include <QCollator>
#include <QStringList>
#include <QVector>

#include <vector>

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
    // The same order for a click on a heading: a long list is ordered on a worker thread
    // over a copy of its rows while the window answers, and takes the order when it
    // arrives (ordered anew when its rows changed meanwhile); a short one at once. Sorted
    // follows either way.
    void SortAside(int column, Qt::SortOrder order);
    bool SortingAside() const { return m_sortsAside > 0; }
    // Moves one changed row of a list in that order to where the sort puts it, without
    // sorting the others again; returns its new row.
    int Place(int row, int column, Qt::SortOrder order);
    // From this many rows on, SortAside orders on a worker thread, and rows replaced by
    // Replace, or all removed at once, are freed there.
    static constexpr int kSortAsideFrom = 20000;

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

Q_SIGNALS:
    void Sorted();

private:
    // A row is the profile as the database gave it, so that a whole list read is taken
    // over as it is; a built row brings the values it was made from.
    using Row = RecordQueries::ListedProfile;
    static QString CellTextOf(const Row& row, int column);
    // Frees rows that a long list let go on a worker, once the event loop runs again.
    static void FreeAside(QVector<Row> rows);
    // Whether a orders before b in column, ascending.
    static bool Before(const Row& a, const Row& b, int column, const QCollator& collator);
    // The order sort() gives, from the rows alone (a pure computation on a copy).
    static std::vector<int> Order(const QVector<Row>& rows, int column, Qt::SortOrder order);
    // Puts row permutation[i] at i; the selection follows its rows.
    void Permute(const std::vector<int>& permutation);
    void CellsChanged(int row, int column);

    QVector<Row> m_rows;
    QStringList m_headings;
    qint64 m_changes = 0;  // every change of the rows or their order counts
    int m_sortsAside = 0;
};
