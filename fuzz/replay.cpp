// Runs files through a fuzz target's entry point, as libFuzzer would run one input: the
// seed corpus and the kept regression inputs replay in every build, sanitizers or not.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    // Every file is listed first: a target may change the working folder.
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo path(QString::fromLocal8Bit(argv[i]));
        if (!path.exists()) // a target without kept regression inputs yet
            continue;
        if (!path.isDir()) {
            files.append(path.absoluteFilePath());
            continue;
        }
        const QDir dir(path.absoluteFilePath());
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            files.append(dir.filePath(name));
    }
    for (const QString& file : files) {
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 1;
        }
        const QByteArray bytes = input.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(file));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                               size_t(bytes.size()));
    }
    std::fprintf(stderr, "%d inputs replayed\n", int(files.size()));
    return files.isEmpty() ? 1 : 0;
}
