// SQL scripts for tests: split into statements and loaded on a connection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {
class Connection;
}

namespace testing_support {

// The statements of a script, split at top-level semicolons (not inside quotes,
// comments or dollar-quoted bodies).
std::vector<std::string> split_script(std::string_view script);
// A file of the source tree, by its path from the tree's top.
std::string read_source_file(const std::string& relative);
// Runs every statement of a source-tree script on the connection.
void load_script(db::Connection& connection, const std::string& relative);

}  // namespace testing_support
