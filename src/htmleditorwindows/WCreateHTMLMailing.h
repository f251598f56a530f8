#pragma once
// The HTML mailing editor: a document window holding one page document (a page is
// built from elements and page settings, htmleditor/PageDocument.h), its live preview,
// the toolbar, the task menu, project files, and the hand-over of the finished page to
// the form that opened the editor. A new window is made for every opening; several can
// be open at once, each with its own page, preview and sheets.
//
// The preview is generated in the background from a copy of the page after every
// accepted change; the newest request wins and older results are dropped. The viewer
// runs without JavaScript, plugins or local files; a clicked link of the usual internet
// schemes goes to the operating system, and the preview never loads anything else.
#include "contentwindows/FormWindow.h"
#include "htmleditor/PageGeneration.h"
#include "htmleditorwindows/CreateHTMLMailingControls.h"
#include "htmleditorwindows/MailingTargets.h"
#include "htmleditorwindows/ToolbarHTMLEditor.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QPrinter;
class QWebEngineProfile;
class QWebEngineView;
class ToolbarHTMLEditor;

class WCreateHTMLMailing : public FormWindow {
    Q_OBJECT
public:
    WCreateHTMLMailing();
    ~WCreateHTMLMailing() override;

    // Every editor window open now, in the order they were made.
    static QList<WCreateHTMLMailing*> OpenEditors();

    // Opens the editor on a fresh page for the form that opens it. The form is reached
    // through the given target, or the one registered for it; the opener disables its
    // assistant button first and the editor enables it again when it closes. True.
    bool ShowMe1(MailingForm origin, MailingTarget* target = nullptr);
    // Opens the editor on a project file that the operating system handed over: the
    // main window shows its Mailings page, which receives the finished mailing. True.
    bool ShowMe2(const QString& file);

    // --- the page document and its state -------------------------------------------
    QVariantMap PageContents;
    // The result of the last generation: the HTML page and its transcript.
    QStringList MailingContents{QString(), QString()};
    bool FlagUnsavedModifications = false;
    bool FlagRecordSaved = false;
    bool FlagOpenedFromDocument = false;
    // The form that opened the editor; none in an editor opened on a project file.
    std::optional<MailingForm> MyOrigin;

    // A fresh, empty page with the initial settings; its preview is generated.
    void InitializeDocument();
    // Requests a generation of the preview from the current page. True.
    bool CreateMailing();
    // True while a generation runs.
    bool Generating() const;
    // What the toolbar does with every change a sheet reports: the page is marked
    // changed (and no longer the saved one) and regenerated.
    void AcceptChange();
    // Generates the page from the current page document at once into MailingContents;
    // false (logged, MailingContents unchanged) when the page cannot be generated.
    bool GenerateNow();

    // --- project files and exports (each shows its own notes and dialogs) -----------
    bool SaveDocument();
    bool LoadDocument();
    bool OpenDocument(const QString& file);
    bool ExportSourceHTML();
    bool ExportSourceText();
    // Prints the page shown now on the printer, which the window takes over; Printed follows.
    void PrintTo(QPrinter* printer);

    // The toolbar's handler: acts on the clicked button.
    void TBHTMLEditor_Action(ToolbarHTMLEditor::Button button);

    const CreateHTMLMailingControls& ui() const { return m_ui; }
    QWebEngineView* HVPageContents() const { return m_view; }
    ToolbarHTMLEditor* TBHTMLEditor() const { return m_toolbar; }
    // The form that receives the mailing (nullptr when it has gone), and the record of it
    // that the page was begun for (empty for a form that always holds the same).
    MailingTarget* Target() const { return m_target.data(); }
    QString TargetRecord() const { return m_targetRecord; }

    // Makes the viewer's scheme for large pages known; called once, before the first
    // window with a viewer is made (pages above about 2 MB need it to be shown).
    static void RegisterPreviewScheme();

    // --- replaceable services ------------------------------------------------------
    // Where clicked links go: the operating system unless a test records them. Shared
    // by every editor window.
    using LinkOpener = std::function<void(const QUrl&)>;
    static void SetLinkOpener(LinkOpener opener);
    // The file dialogs: returns the chosen path or an empty text. save: a save dialog.
    using FileChooser = std::function<QString(QWidget* parent, bool save, const QString& folder,
                                              const QString& filter, const QString& suggestedName)>;
    static void SetFileChooser(FileChooser chooser);
    // The element windows (each a sheet of its editor). Called with the editor, the
    // element kind and the element's number (0: a new element); returns whether the
    // page must be regenerated. Until they are installed the add items and the
    // element manager's edit open nothing.
    using ElementWindowOpener = std::function<bool(WCreateHTMLMailing* editor, int type, int id)>;
    static void SetElementWindowOpener(ElementWindowOpener opener);
    static bool HasElementWindows();
    // Opens the element window of the kind for the element with the number (0: new);
    // false when none opened or the user discarded its input.
    bool OpenElementWindow(int type, int id);

public Q_SLOTS:
    void BBClose_Action(BevelButton* control);
    void BBCreateMailing_Action(BevelButton* control);
    void BBTasks_Open(BevelButton* control);
    void BBTasks_Action(BevelButton* control, QAction* item);
    void CSignForm_Paint(Canvas* control, QPainter& g);
    void BBRefresh_Action(BevelButton* control);

Q_SIGNALS:
    // A generation ended and its result is in MailingContents (and is being shown).
    void Generated();
    // The viewer finished loading a page.
    void PreviewLoaded();
    void Printed(bool success);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StartGeneration();
    void GenerationFinished();
    void ShowPreview();
    // Enables "Create mailing" while the page has an element.
    void UpdateSign();
    bool ReadProject(const QString& file, bool loaded);
    bool ExportSource(int entry, const QString& filter);
    QString ChooseFile(bool save, const QString& filter, const QString& suggestedName);

    CreateHTMLMailingControls m_ui;
    ToolbarHTMLEditor* m_toolbar;
    QWebEngineProfile* m_profile;
    QWebEngineView* m_view;
    QPointer<MailingTarget> m_target;
    QString m_targetRecord;  // the record m_target's form showed when the editor opened
    QFutureWatcher<PageGeneration::GeneratedPage> m_generation;
    quint64 m_requested = 0;  // number of the newest generation request
    quint64 m_running = 0;    // number of the request the running generation serves
    bool m_generating = false;  // from a generation's start until its result is taken
    QStringList m_lastGood{QString(), QString()};
    QPrinter* m_printer = nullptr;
    bool m_closed = false;
};
