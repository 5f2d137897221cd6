// Feeds a client dataset from a query one packet of rows at a time: opening
// the dataset takes the first packet, FetchPacket the next one. The query reads
// its rows in one statement and keeps them meanwhile, so that no cursor, and no
// transaction of its own, stays open between a person's actions for a later
// statement to join. With PacketRecords -1 every row is taken at once, as the
// plain provider does.
#pragma once

#include <vector>

#include "platform/db/client_dataset.h"
#include "platform/db/provider.h"
#include "platform/db/query.h"

class TPacketProvider : public db::Provider {
 public:
  explicit TPacketProvider(db::Query& query) : db::Provider(query) {}
  ~TPacketProvider() override;

  // Rows per packet; -1 (or 0) reads every row at once.
  int PacketRecords = -1;

  // Opens the query (reading it packet by packet when packets are asked for)
  // and adds the dataset's missing fields.
  void define(db::ClientDataSet& ds) override;
  // The first packet.
  void read(db::ClientDataSet& ds) override;
  // Whether the query holds rows not read yet.
  bool HasMore() const;
  // Appends the next packet to the dataset; false when there was none.
  bool FetchPacket(db::ClientDataSet& ds);

 private:
  std::vector<int> columns_;  // dataset field -> query column, -1 when none
};
