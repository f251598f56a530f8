/*
 * Hands a message to a Python child process on its standard input and turns the JSON it prints
 * into a QJsonObject. TestBudget, which sets the waiting times, has to be declared before this
 * header is included.
 */
#pragma once
// A second reader of built messages: Python's email package (policy default) parses
// the message text and reports what it decoded, as JSON.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

// An empty object means that the run failed, with the reason in error if the caller passed one.
// The keys fromName and fromAddress exist only when the From header holds exactly one address.
inline QJsonObject ReadWithPython(const QByteArray& raw, QString* error = nullptr) {
    static const char* script = R"(
import email, json, sys
from email import policy
m = email.message_from_bytes(sys.stdin.buffer.read(), policy=policy.default)
out = {"subject": str(m.get("Subject", "")), "organization": str(m.get("Organization", "")),
       "headers": [k for k in m.keys()], "defects": [type(d).__name__ for d in m.defects],
       "attachments": [p.get_filename() or "" for p in m.iter_attachments()]}
f = m.get("From")
if f is not None and len(f.addresses) == 1:
    out["fromName"] = f.addresses[0].display_name
    out["fromAddress"] = f.addresses[0].addr_spec
print(json.dumps(out))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    if (!python.waitForStarted(TestBudget(30000))) {
        if (error) *error = QStringLiteral("python3 did not start");
        return {};
    }
    python.write(raw);
    // The script reads until end of input, so without this it would keep waiting and the run would
    // end in the timeout.
    python.closeWriteChannel();
    if (!python.waitForFinished(TestBudget(60000)) || python.exitCode() != 0) {
        if (error) *error = QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
