#pragma once
// Precompiled for every engine file. Only headers nearly every file uses: a
// bigger header costs each file more to load than it saves in parsing (whole
// Qt modules made the header 270 MB and a third of the build's time).
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>
