// Replays every input kept in fuzz/regressions through the loaders, as the
// fuzz target runs them: none may crash or change a destination it refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FileTestSupport.h"
#include "FuzzLoadfile.h"

using namespace filetest;

TEST_F(FileTest, KeptFuzzInputsLoadWithoutHarm) {
    const QDir dir(HV_FUZZ_REGRESSIONS);
    const QStringList names = dir.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray input = f.readAll();
        SCOPED_TRACE(name.toStdString());
        hvfuzz::RunLoadInput(reinterpret_cast<const uint8_t*>(input.constData()), static_cast<size_t>(input.size()),
                             Folder().ToUtf8());
    }
}
