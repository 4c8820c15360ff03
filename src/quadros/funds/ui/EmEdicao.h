#pragma once
// Whether a dialog's dataset holds an entry not yet posted.

#include "platform/Query.h"

namespace qor::fundos {

inline bool emEdicao(const db::Query *q)
{
    return q && (q->state() == db::DatasetState::Insert || q->state() == db::DatasetState::Edit);
}

} // namespace qor::fundos
