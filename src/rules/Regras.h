#pragma once
// The coded rules of the program, registered by number ("Regra" + number)
// in the validation's rule registry. Call once at start-up, before the first
// validation run; calling again replaces the same routines.

#include <vector>

namespace qor::rules {

void RegistraRegrasProgramadas();

// The families of rules, each with its registrar, in registration order.
struct FamiliaRegras {
    const char *nome;
    void (*registra)();
};
const std::vector<FamiliaRegras> &FamiliasRegras();

// One registrar per family of rules.
void RegistraZeroSinal();        // stored values on the wrong side of zero, tested per row
void RegistraSinalSql();         // sign and whole-number failures selected by the statement
void RegistraForaVigencia();     // fields stored outside their validity, per quadro
void RegistraQuadro28();         // the adjusted equity statement
void RegistraCadastro();         // Quadro 1 registration data
void RegistraPortabilidade();    // pension portability transfers
void RegistraContratos();        // reinsurance contracts against the premium map
void RegistraFundosExclusivos(); // required fields of the exclusive investment funds
void RegistraContrapartes();     // credit-risk counterparts and their totals (Q84, Q89)
void RegistraQuadro90();         // quadro 90 against the total-asset register
void RegistraRecebiveis();       // credit-risk receivables (quadros 84 to 89)
void RegistraMapaTaxa();         // the supervision-fee map
void RegistraVariacaoResultado(); // month-to-month movements of the income statement
void RegistraPremiosRamos();     // values by line of business and retention limits
void RegistraPlanos();           // pension plans and fund returns
void RegistraMoedaContratosChaves(); // foreign-currency days, health cession contracts, policy keys
void RegistraConselhoAcionistas();      // risk questionnaire: board and shareholder companies
void RegistraCamposObrigatoriosRisco(); // risk questionnaire: required descriptive answers
void RegistraNumerosConselhoComite();   // risk questionnaire: numbers of board and committee members
void RegistraExigenciaCapital();        // the capital requirement, reported as warnings
void RegistraAtivos();                  // registers of linked assets and of fund assets
void RegistraValoresUnicos();           // single stored values checked one by one
void RegistraLimitesQuadro28();         // quadro 28 lines bounded by others, and carried over from the close
void RegistraFormulasQuadro28();        // formulas over quadro 28 against itself and quadros 3, 4, 3R, 4R and 16
void RegistraLinhasDerivadas();         // quadro 28 lines set by limits and derived from other lines
void RegistraProvisoesQuadro28();       // quadro 28 against the provisions at the close and quadro 16
void RegistraBalancoSspe();             // the balance sheet of a special-purpose company per bond
void RegistraRegistroLrs();             // the register of the risk-linked bonds and their counterparties
void RegistraMovimentosResseguro();     // reinsurance contracts by group and the movements of quadros 51, 51R, 51AR
void RegistraMembrosConselhoComite();   // risk questionnaire: persons named as board and committee members
void RegistraMetodologias();            // risk questionnaire: the measurement methodologies of question 20
void RegistraRespostasObrigatorias();   // risk questionnaire: questions answered and required cells of the tables
void RegistraListasRepetidas();         // risk questionnaire: answer lists complete, answers not repeated
void RegistraGestorRiscosRespostas();   // risk questionnaire: the risk manager and the members of its body
void RegistraOrganogramas();            // risk questionnaire: organograms, activity locations, the manager's place
void RegistraPoliticas();               // risk questionnaire: policies and treatment strategies
void RegistraContinuidade();            // risk questionnaire: continuity tests and monitoring activities

} // namespace qor::rules
