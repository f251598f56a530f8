#pragma once
// The address check of the image and link dialogs: one HEAD request for the address in
// the dialog's address field, in the background, with the outcome in the dialog's two
// result lines - success or redirection (green), error (red), each with the server's
// status code, or no answer (grey). The button is usable for web addresses only and
// stays disabled while a check runs. A check still running when its dialog closes is
// dropped with the dialog: nothing is written to it afterwards.
#include "contenttools/HeaderCheck.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class BevelButton;
class Canvas;
class Label;
class QNetworkAccessManager;
class QTimer;
class TextField;

struct AddressCheckTexts {
    QString okay, redirection, error, statusCode;
};

struct AddressCheckControls {
    TextField* address;
    BevelButton* button;
    Canvas* wheel;
    Label* result1;
    Label* result2;
};

class AddressCheck : public QObject {
    Q_OBJECT
public:
    AddressCheck(QWidget* dialog, const AddressCheckControls& controls, const AddressCheckTexts& texts,
                 std::function<void()> verifyUserInput);

    // Whether the button may start a check of this address: not empty, not a bare
    // "http://" or "https://" (any case), and no scheme other than http or https.
    static bool Checkable(const QString& address);

    bool IsRunning() const { return m_running; }
    QTimer* Timer() const { return m_timer; }

    // The address field's text changed: clears the result lines; outside a check,
    // enables the button by the address.
    void AddressChanged();
    // The button: tests the network, completes the fields and starts the check.
    void Start();

private:
    void Tick();
    void Show(const HeaderCheck::Outcome& outcome);

    QWidget* m_dialog;
    AddressCheckControls m_ui;
    AddressCheckTexts m_texts;
    std::function<void()> m_verify;
    QNetworkAccessManager* m_network;
    QTimer* m_timer;
    QTimer* m_turn;
    int m_step = 0;
    HeaderRequest* m_request = nullptr;
    bool m_running = false;
    std::optional<HeaderCheck::Outcome> m_outcome;
};
