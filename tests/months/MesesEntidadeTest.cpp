// The months a company has, as the month windows ask for them.

#include "MesesTestUtil.h"
#include "app/months/ManutencaoMes.h"

using namespace qor;
using namespace qor::meses;

namespace {

using MesesEntidade = mesestest::BaseTeste;

TEST_F(MesesEntidade, CountAndListOfTheCompanysMonths)
{
    EXPECT_EQ(ContaMeses(*con, "01001"), 2);
    EXPECT_EQ(MesesDaEntidade(*con, "01001"), (QList<QDate>{QDate(2023, 12, 1), QDate(2024, 1, 1)}));
    EXPECT_EQ(ContaMeses(*con, "99999"), 0);
    EXPECT_TRUE(MesesDaEntidade(*con, "99999").isEmpty());
    // A code is bound, never pasted into the statement.
    EXPECT_EQ(ContaMeses(*con, "01001' OR '1'='1"), 0);
}

} // namespace
