#pragma once
#include <QString>

namespace schematest {

// The build folder, where the installation template and the scripts land.
inline const QString kBin = QStringLiteral(QOR_BINARY_DIR);
// The test data folder of this executable (the shared helper is compiled
// once for every test and cannot know it).
inline const QString kData = QStringLiteral(QOR_TEST_DATA);

} // namespace schematest
