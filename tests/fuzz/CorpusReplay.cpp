// The ordinary build's form of a fuzz target: the same entry function as under libFuzzer,
// fed every file of the target's seed corpus once, in name order. It ends with status 1
// when the folder holds no seed or a seed cannot be read; a fault in the entry function
// ends it as it would end the fuzzer (a crash, an endless loop that CTest's time-out
// catches). So every build compiles each target and the suite replays its seeds.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    const QStringList seeds = corpus.entryList(QDir::Files, QDir::Name);
    if (seeds.isEmpty()) {
        std::fprintf(stderr, "no seed in %s\n", argv[1]);
        return 1;
    }
    for (const QString& seed : seeds) {
        QFile file(corpus.filePath(seed));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read the seed %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QByteArray input = file.readAll();
        std::fprintf(stdout, "%s (%lld bytes)\n", qPrintable(seed), static_cast<long long>(input.size()));
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    }
    std::fprintf(stdout, "%lld seeds replayed\n", static_cast<long long>(seeds.size()));
    return 0;
}
