// The statement's rows as the writers read them: a column's view is what its
// text gives, whether the text is the server's own or formatted from a number.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/query.h"
#include "support/test_db.h"
#include "writers/data_source.h"

namespace {

TEST(QuerySource, ViewGivesWhatTextGivesForEachKindOfColumn) {
  testing_support::TestDatabase database;
  db::Connection c;
  database.connect(c);
  db::Query q(c);
  q.sql = {"SELECT 'Ação  ' AS t, CAST(12.50 AS numeric(10,2)) AS n, CAST(NULL AS varchar) AS z,",
           "       CAST(3 AS integer) AS i, CAST('' AS varchar) AS e"};
  q.open();
  writers::QuerySource source(q);
  const struct {
    const char* column;
    const char* expected;
  } cases[] = {{"T", "Ação  "}, {"N", "12,5"}, {"Z", ""}, {"I", "3"}, {"E", ""}};
  for (const auto& c : cases) {
    const int column = source.find(c.column);
    ASSERT_GE(column, 0) << c.column;
    std::string buffer;
    EXPECT_EQ(source.view(column, buffer), source.text(column)) << c.column;
    EXPECT_EQ(source.text(column), c.expected) << c.column;
  }
}

}  // namespace
