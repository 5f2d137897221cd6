/*
 * Copies query rows into the dataset: define() maps dataset fields to query columns, and each
 * FetchPacket() call goes on from the row where the previous one stopped.
 */
#include "framework/packet_provider.h"

TPacketProvider::~TPacketProvider() = default;

void TPacketProvider::define(db::ClientDataSet& ds) {
  query().fetch_batch = 0;  // every row in one statement: no cursor outlives it
  db::Provider::define(ds);
  columns_.clear();
  for (const db::FieldDef& d : ds.field_defs()) {
    const auto f = query().find_field(d.name);
    columns_.push_back(f ? f->index() : -1);
  }
}

void TPacketProvider::read(db::ClientDataSet& ds) {
  if (!query().active()) define(ds);
  FetchPacket(ds);
}

bool TPacketProvider::HasMore() const {
  return query().active() && !query().eof();
}

bool TPacketProvider::FetchPacket(db::ClientDataSet& ds) {
  // With 250 rows and PacketRecords at 100, three calls load 100, 100 and 50. The third closes the
  // query, so a fourth returns false.
  if (!HasMore()) return false;
  const int packet = PacketRecords > 0 ? PacketRecords : -1;
  std::vector<db::Value> values;
  for (int n = 0; (packet < 0 || n < packet) && !query().eof(); ++n, query().next()) {
    values.assign(columns_.size(), db::Value());
    for (std::size_t f = 0; f < columns_.size(); ++f)
      if (columns_[f] >= 0) values[f] = query().field(columns_[f]).value();
    ds.load_row(values);
  }
  if (query().eof()) query().close();
  return true;
}
