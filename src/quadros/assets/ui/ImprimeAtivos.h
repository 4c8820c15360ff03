#pragma once
// The menu command of the total-assets report.

namespace qor {

// "Não existem valores nos Quadros de Ativos Totais" when the company's
// month has none; otherwise the preview (or the print).
void ImprimeBensAtivosTotais(bool preview);

} // namespace qor
