#include "support/TranslationFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QXmlStreamReader>

std::vector<TranslationEntry> ReadTranslationFile(const QString& path, QString* error) {
    std::vector<TranslationEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TranslationEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto tag = xml.name();
            if (tag == u"context") context.clear();
            else if (tag == u"name") context = xml.readElementText();
            else if (tag == u"message") entry = TranslationEntry{context, {}, {}, {}, {}, {}};
            else if (tag == u"source") entry.source = xml.readElementText();
            else if (tag == u"oldsource") entry.oldsource = xml.readElementText();
            else if (tag == u"comment") entry.comment = xml.readElementText();
            else if (tag == u"translation") {
                entry.type = xml.attributes().value(QStringLiteral("type")).toString();
                entry.translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            entries.push_back(entry);
        }
    }
    if (xml.hasError()) *error = path + QStringLiteral(": ") + xml.errorString();
    return entries;
}

TranslationScriptRun RunTranslationScript(const QStringList& arguments) {
    TranslationScriptRun run;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral(ONDRELO_SOURCE_DIR "/scripts/update_translations.py")} + arguments);
    const bool finished = process.waitForFinished(TestBudget(120000));
    run.output = QString::fromUtf8(process.readAll());
    if (!finished) {
        process.kill();
        process.waitForFinished();
        run.output += QStringLiteral("\n(the script did not finish: %1)").arg(process.errorString());
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    return run;
}

std::vector<DeclaredText> DeclaredTexts(QString* error, const QString& root) {
    std::vector<DeclaredText> texts;
    QStringList arguments{QStringLiteral("--list")};
    if (!root.isEmpty()) arguments << QStringLiteral("--root") << root;
    const TranslationScriptRun run = RunTranslationScript(arguments);
    if (run.exitCode != 0) {
        *error = QStringLiteral("the text extractor failed:\n") + run.output;
        return texts;
    }
    for (const QString& line : run.output.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        if (object.isEmpty()) {
            *error = QStringLiteral("the text extractor wrote: ") + line;
            return {};
        }
        texts.push_back({object.value(QStringLiteral("owner")).toString(), object.value(QStringLiteral("name")).toString(),
                         object.value(QStringLiteral("english")).toString(),
                         object.value(QStringLiteral("where")).toString()});
    }
    return texts;
}
