/*
 * Asks a web server whether the address typed into a dialog answers, and shows the verdict in two
 * result lines. Start sends the request, whose answer is merely stored in m_outcome; Tick looks
 * for it every 100 milliseconds, ends the check and calls Show. From Start to that tick m_running
 * is set, which blocks a second check and keeps AddressChanged from enabling the button.
 */
#include "bodyhelpers/AddressCheck.h"

#include "bodyhelpers/InsertDialog.h"
#include "dialogs/WGenericDialogues.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ControlMaking.h"
#include "widgets/Controls.h"

#include <QNetworkAccessManager>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <QtMath>

namespace {
// Green stands for a valid address, red for an error, grey for no answer and blue for a check in
// progress.
const QColor kGreen(0, 153, 114);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGrey(0x60, 0x60, 0x60);
const QColor kBlue(0x16, 0x3E, 0xFF);
}  // namespace

AddressCheck::AddressCheck(QWidget* dialog, const AddressCheckControls& controls, const AddressCheckTexts& texts,
                           std::function<void()> verifyUserInput)
    : QObject(dialog),
      m_dialog(dialog),
      m_ui(controls),
      m_texts(texts),
      m_verify(std::move(verifyUserInput)),
      m_network(new QNetworkAccessManager(this)),
      m_timer(new QTimer(this)),
      m_turn(new QTimer(this)) {
    m_timer->setObjectName(QStringLiteral("TimerVerifyLink"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &AddressCheck::Tick);
    // Twelve steps of 80 milliseconds turn the wheel once in just under a second.
    m_turn->setInterval(80);
    connect(m_turn, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        m_ui.wheel->update();
    });
    m_ui.wheel->hide();
    m_ui.wheel->SetPaintHandler([this](Canvas* canvas, QPainter& g) {
        g.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(canvas->rect()).center();
        const qreal outer = qMin(canvas->width(), canvas->height()) / 2.0 - 0.5;
        for (int spoke = 0; spoke < 12; ++spoke) {
            QColor colour(0x40, 0x40, 0x40);
            // The spoke at m_step is opaque and those behind it fade: one step back has 12/13 of
            // full opacity, eleven steps back 2/13. Adding 12 keeps the remainder from going
            // negative, as for step 0 and spoke 11, which gives 1.
            colour.setAlphaF(1.0 - ((m_step - spoke + 12) % 12) / 13.0);
            g.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
            // Spoke 0 points straight up, and as y grows downwards on a widget, the following ones
            // go clockwise.
            const qreal angle = qDegreesToRadians(spoke * 30.0 - 90.0);
            const QPointF direction(qCos(angle), qSin(angle));
            g.drawLine(centre + direction * outer * 0.45, centre + direction * outer);
        }
    });
    // The dialog may open with an address already filled in.
    m_ui.button->setEnabled(Checkable(m_ui.address->text()));
}

bool AddressCheck::Checkable(const QString& address) {
    // A bare scheme names no host to ask.
    if (address.isEmpty() || address.compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0 ||
        address.compare(QLatin1String("https://"), Qt::CaseInsensitive) == 0)
        return false;
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return true;
    // Another scheme (ftp://..., mailto:...) cannot be asked over HTTP; a bare host
    // name can, once "http://" is put in front of it.
    static const QRegularExpression otherScheme(
        QStringLiteral("^([a-z][a-z0-9+.-]*://|(mailto|javascript|data|tel|file|news|callto|sms):)"),
        QRegularExpression::CaseInsensitiveOption);
    // Schemes without "//" are listed by name, because a general "word and colon" rule would also
    // refuse a host with a port: "localhost:8080" passes here.
    return !otherScheme.match(address).hasMatch();
}

void AddressCheck::AddressChanged() {
    InsertDialog::ClearResultLines(m_ui.result1, m_ui.result2);
    if (!IsRunning()) m_ui.button->setEnabled(Checkable(m_ui.address->text()));
}

void AddressCheck::Start() {
    if (m_running) return;
    const bool thorough = Settings::Flag(SettingKey::ReliableWANCheck);
    if (CheckNetworkConnectivity(thorough) != 1) {
        WGenericOneButtonDialogue::instance()->ShowMe(
            m_dialog, SayProject::WindowNotificationDisconnectedFromNetworkHeadline(),
            SayProject::WindowNotificationDisconnectedFromNetworkMessage(), Say1::Okay());
        return;
    }
    m_ui.button->setEnabled(false);
    m_outcome.reset();
    // Running from here on, so that the edits of the completion leave the button disabled.
    m_running = true;
    m_verify();
    // Read only after m_verify(), which may have completed the address in the field.
    const QString address = m_ui.address->text();
    ControlMaking::SetTextColour(m_ui.result1, kBlue);
    m_ui.result1->setText(SayProject::ValidatingLink());
    m_request = new HeaderRequest(m_network, address, this);
    connect(m_request, &HeaderRequest::Finished, this, [this](HeaderCheck::Outcome outcome) { m_outcome = outcome; });
    // Started in either case, so that an address that cannot be asked also ends through Tick and
    // needs no ending of its own.
    m_timer->start();
    if (Checkable(address)) {
        m_request->Start();
    } else {
        m_outcome = HeaderCheck::Outcome{};  // nothing that HTTP can ask: no answer
    }
}

void AddressCheck::Tick() {
    if (!m_outcome) {
        // An answer that is there by the first tick never brings up the wheel.
        m_ui.wheel->show();
        // Starting a running timer would begin its interval anew, and this point is reached at
        // every tick.
        if (!m_turn->isActive()) m_turn->start();
        return;
    }
    m_timer->stop();
    m_turn->stop();
    // Copied first, because the reset below empties the member.
    const HeaderCheck::Outcome outcome = *m_outcome;
    m_outcome.reset();
    // The request is released through the event loop, and clearing the pointer makes way for that
    // of the next check.
    m_request->deleteLater();
    m_request = nullptr;
    m_running = false;
    Show(outcome);
    m_ui.button->setEnabled(true);
    m_ui.wheel->hide();
}

void AddressCheck::Show(const HeaderCheck::Outcome& outcome) {
    const QString code = QString::number(outcome.statusCode);
    switch (outcome.verdict) {
    case HeaderCheck::Verdict::Valid:
        ControlMaking::SetTextColour(m_ui.result1, kGreen);
        // Any code beginning with 3 counts as a redirection: 301 gives that text, 200 the okay
        // text.
        m_ui.result1->setText(code.startsWith(u'3') ? m_texts.redirection : m_texts.okay);
        m_ui.result2->setText(m_texts.statusCode + QStringLiteral(": ") + code);
        break;
    case HeaderCheck::Verdict::Error:
        ControlMaking::SetTextColour(m_ui.result1, kRed);
        m_ui.result1->setText(m_texts.error);
        m_ui.result2->setText(m_texts.statusCode + QStringLiteral(": ") + code);
        break;
    case HeaderCheck::Verdict::Timeout:
        ControlMaking::SetTextColour(m_ui.result1, kGrey);
        // There is no status code to tell without an answer, so the second line is not set.
        m_ui.result1->setText(Say1::Timeout() + QStringLiteral(" !\n") + SayProject::ServerNotRespondingNetworkDown());
        break;
    }
}
