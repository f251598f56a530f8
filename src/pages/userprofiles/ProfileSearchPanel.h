#pragma once
// The search and the filters of the user profiles page: a search runs aside (or answers
// from the held rows) and the list then shows what it found, or the page says that
// nothing matched; "Show all" shows every profile again. A refresh after a task shows
// the shown search's result anew. A part of the page: it works on the page's list and
// form through the page.
#include "pages/userprofiles/UserProfilesPageControls.h"
#include "records/ProfileSearch.h"

#include <QObject>
#include <optional>

class UserProfilesPage;

class ProfileSearchPanel : public QObject {
    Q_OBJECT
public:
    ProfileSearchPanel(UserProfilesPage& page, const UserProfilesPageControls& controls);
    // Runs the search of the filter controls aside and refills the list when it is done;
    // the page's SearchDone tells whether anything matched.
    void SearchUserProfiles();
    // After the list was read anew: a refresh after a task keeps the search the list
    // showed (keep), its result shown from the rows read; any other shows every profile.
    void FollowListRead(bool keep);
    // A search whose result a refresh could not show from the rows it read runs again.
    void RunAgainAfterRefresh();
    // The count under the list after rows came or went: the rows a shown result holds
    // ("N records found."), else the profiles held ("N records in database.").
    void ShowListCount();

public Q_SLOTS:
    void Tab3PMFilterTarget_Change(PopupMenu* control);
    void Tab3BBFilterReset_Action(BevelButton* control);
    void Tab3BBFilterActions_Action(BevelButton* control, QAction* item);
    void Tab3BBFilterActions_Open(BevelButton* control);
    void Tab3BBFilterSearch_Action(BevelButton* control);
    void Tab3TFFilterSearch_TextChange(TextField* control);
    bool Tab3TFFilterSearch_KeyDown(TextField* control, const QString& key);

private:
    // The unsaved-edits question, then the form emptied; false when cancelled.
    bool ConfirmAndClean();
    // Runs a search or filter aside, then shows what it found, or the no-match steps;
    // started is the button that began it (enabled again at the end).
    // again: the search the list showed, run anew after a refresh (ShowFound ends it where
    // it finds nothing or not the open record, quietly).
    struct Found;
    void ShowQueryResult(const ProfileSearch::Query& query, BevelButton* started, bool again = false);
    // The query's read aside in stretches of the table up to tableEnd (its last rowid, -1
    // when unknown: one stretch), for the search round now under way.
    void ReadInStretches(const ProfileSearch::Query& query, qint64 tableEnd, BevelButton* started, bool again);
    void ShowFound(Found&& found, const ProfileSearch::Query& query, BevelButton* started, bool again);
    // The stretches' results one after another, in the table's order (the first part that
    // failed or could not be read instead, as the whole); made on a worker.
    static Found Joined(QVector<std::optional<Found>> parts, bool isFilter);
    // After a refresh read every profile: the list shows the search's result anew from
    // them, or the search ends where it finds nothing or leaves out the record the refresh
    // keeps shown.
    void KeepSearch();
    // The count under a search's or filter's result: the rows it found.
    void ShowFoundCount();
    // The list shows every profile again and the search controls are reset: field and
    // comparison to their first rows, the text emptied, "Show all" off.
    void EndSearch();
    // The search buttons as the search text and the list say: "Search" while there is a text
    // to search for, "Show all" while the list shows a result.
    void ShowSearchButtons();
    // Selects the row of the record the form shows, when the list has it.
    void SelectShownRecord();

    UserProfilesPage& m_page;
    const UserProfilesPageControls& ui;
    // The search or filter whose result the list shows, and the button that began it; a
    // refresh after a task shows its result anew. None while the list shows every profile.
    struct ShownSearch {
        ProfileSearch::Query query;
        BevelButton* started = nullptr;
    };
    std::optional<ShownSearch> m_search;
    // Counts the list's fills by search, filter and "Show all", so that the rows of every
    // profile read aside for a click replace no later result.
    int m_listRound = 0;
};
