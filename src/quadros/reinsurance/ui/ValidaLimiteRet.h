#pragma once
// The menu's retention-limit reports, chosen by the selected company's
// market: insurers (market 2) or reinsurers (any other). Each is previewed,
// or says that there is nothing to show.

namespace qor {

// The selected company's own limits.
void ImprimeLimiteRetencao();
// Every company of the market whose limits fail the check.
void ImprimeLimiteRetencaoErros();

} // namespace qor
