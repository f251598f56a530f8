// The analysis of one received command mail, for each of the oversized and garbled mails
// the robustness test feeds it (a 1 MB subject, 10 MB bodies, 100,000 tabs, broken
// encodings and more), over real encrypted files with the self-service tests' subscribers,
// lists and languages. Prints per mail the time the analysis took on its thread (its own
// CPU time, so that other processes on a busy machine do not count), the best of five
// rounds, and holds it under 100 ms: a mail that anyone can send makes the self-service
// run wait for no longer. Exits 1 past the limit, or when an analysis ends without a result.
#include "Limits.h"
#include "ThreadTimes.h"
#include "WholeTimeOut.h"
#include "database/ProgramProcess.h"
#include "selfservice/CommandMailAnalysis.h"
#include "selfservice/HostileMails.h"
#include "selfservice/ReceivedMail.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {
constexpr double kLimitMs = 100;
constexpr int kRounds = 5;
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication application(argc, argv);
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(300);
    MailDatabases databases;
    if (!databases.Open() || !SelfServiceFixture::Populate())
        return Limits::SetUpFailed(QStringLiteral("the databases could not be made"));
    int unanswered = 0;
    for (const SelfServiceFixture::HostileMail& hostile : SelfServiceFixture::HostileMails()) {
        const ReceivedMail received = ReceivedMail::FromRaw(hostile.mail);
        double bestMs = std::numeric_limits<double>::max();
        for (int round = 0; round < kRounds; ++round) {
            CommandMailInfo info;
            CommandMailCounts run;
            const ThreadTimes start = ThreadTimes::Now();
            const AnalysisResult result = AnalyzeCommandMail(received, info, run);
            bestMs = std::min(bestMs, (ThreadTimes::Now() - start).CpuMs());
            if (result == AnalysisResult::Failed) ++unanswered;
        }
        Limits::Line(QStringLiteral("analysis of a mail, %1").arg(QString::fromUtf8(hostile.name)),
                     Limits::Figure(bestMs, "ms", 1, QStringLiteral("CPU, best of %1").arg(kRounds)),
                     QStringLiteral("under %1 ms").arg(kLimitMs), bestMs < kLimitMs);
    }
    Limits::Line(QStringLiteral("analyses that ended without a result"), QString::number(unanswered),
                 QStringLiteral("at most 0"), unanswered == 0);
    return Limits::Exit();
}
