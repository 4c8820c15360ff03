#pragma once
// The menu's retention-limit report: the selected insurer's lines or the
// selected reinsurer's groups, previewed, or the message that there is none.

namespace qor {

void ImprimeLimiteRetencao();

} // namespace qor
