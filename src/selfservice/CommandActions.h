#pragma once
// The actions of accepted command mails. Each is called with the mail's record as the
// analysis filled it and without ErrorFlag, takes the moment T once from SelfServiceClock
// and stamps it on every date it stores (the entry, UpdateDate, the reply's AdditionDate). Entries are read and written through ValueForms: labels compare
// exactly, an entry keeps its place, every other entry stays as it was.
//
// The profile change and every reply an action queues are one unit (CommandUnit): the
// action's writes join the run's unit, which the run commits after adding its own record
// (a step at a time, its commit on a worker). NotCarriedOut undoes the
// action's writes and leaves the run's unit open (the run records the mail and commits, so
// the mail is not retried); Failed rolls the whole unit back (the mail stays for the next
// run). An action that finds nothing to change (no entry where one was expected) writes
// nothing, queues no reply and reports Done.
#include "selfservice/CommandMailInfo.h"
#include "selfservice/CommandUnit.h"

// Subscribe: a new profile (CreateNewUserProfileFlag) with the command's fields, status
// "OK", quality 100 and the one entry "label,OPTIN,T|", plus the opt-in request; for an
// existing profile the entry becomes OPTIN dated T (in its place, or appended) with an
// opt-in request, unless the profile already receives the list (OK or OPTOUT: kept as
// is). The personal fields, "Language" and the status change only with
// "AllowProfileAccess" on and never for a command that carries no profile fields
// (NoProfileFieldsFlag), a custom field never while its internal-use flag is on; a
// field that the command carries empty or that holds the unchanged-field marker (NUL)
// keeps its stored value (LanguageKeptFlag, StatusKeptFlag for those two, the language
// also when the nine profile fields are all empty; a new profile gets such a field empty,
// the language named or the default one, status "OK").
ActionOutcome ExecuteSubscribeList(const CommandMailInfo& info, CommandUnit& unit);
// Confirm opt-in (valid token only): the OPTIN entry becomes OK dated T; the welcome mail
// follows the list's "SendWelcomeMail".
ActionOutcome ExecuteConfirmOptIn(const CommandMailInfo& info, CommandUnit& unit);
// Leave a list: an OPTIN entry is deleted (goodbye mail by "SendGoodbyeMail"). Otherwise,
// with CommandTokenValidFlag the list's rule holds ("RequireOptOut": OPTOUT dated T and
// the opt-out request; else removal and the goodbye mail by "SendGoodbyeMail"); without
// it always OPTOUT dated T and the opt-out request, whose confirmation link carries the
// recipient's token.
ActionOutcome ExecuteRemoveFromList(const CommandMailInfo& info, CommandUnit& unit);
// Confirm opt-out (valid token only): the OPTOUT entry goes; the goodbye mail follows
// "SendGoodbyeMail".
ActionOutcome ExecuteConfirmOptOut(const CommandMailInfo& info, CommandUnit& unit);
// Edit profile: fields 1 to 9 unless they hold the unchanged-field marker (NUL), custom
// fields only while their internal-use flag is off, "Language" always, "Status" "0"/"1"
// as DISABLED/OK (quality untouched); then AddListToProfile for each list to subscribe
// that the profile does not already receive, RemoveListFromProfile for each list to
// leave, and last the profile-data reply.
ActionOutcome ExecuteEditProfile(const CommandMailInfo& info, CommandUnit& unit);
// Show profile: the profile-data reply.
ActionOutcome ExecuteShowProfile(const CommandMailInfo& info, CommandUnit& unit);
// Delete profile: with CommandTokenValidFlag the profile row goes and the profile-data
// reply follows (built as for a missing profile, in the command's language). Without it
// nothing is deleted: the profile-data reply goes to the stored address and ends with the
// recipient's own tokenized deletion link and subject.
ActionOutcome ExecuteDeleteProfile(const CommandMailInfo& info, CommandUnit& unit);

// The list operations of an edited profile (Recipient and Language of info), each with
// its own moment: AddListToProfile makes the list's entry OPTIN (in place or appended)
// and queues the opt-in request; RemoveListFromProfile deletes an OPTIN entry (goodbye
// mail by "SendGoodbyeMail") and otherwise follows the list's own rule.
ActionOutcome AddListToProfile(const QString& label, const CommandMailInfo& info, CommandUnit& unit);
ActionOutcome RemoveListFromProfile(const QString& label, const CommandMailInfo& info, CommandUnit& unit);

// The action of the record's kind; NotCarriedOut for a kind without one.
ActionOutcome ExecuteCommandMail(const CommandMailInfo& info, CommandUnit& unit);
