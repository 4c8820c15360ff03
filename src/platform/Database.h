#pragma once
// The data-access layer in one include.

#include "platform/ConnectionString.h"
#include "platform/Connection.h"
#include "platform/DatasetModel.h"
#include "platform/DbTypes.h"
#include "platform/Field.h"
#include "platform/DatabaseFile.h"
#include "platform/Provider.h"
#include "platform/Query.h"
