// Shared set-up of the model tests: the sample data tables loaded once into the table owner, quiet logs.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/QvoFileUtil.h"
#include "net/SocketPacket.h"
#include "support/SampleTables.h"
#include "support/TestEnv.h"

namespace modeltest {

class ModelTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(testenv::LoadSampleTablesOnce());
    }
};

// A received packet holding exactly these bytes, positioned at its first byte.
inline SocketPacket Packet(const std::vector<unsigned char>& bytes) {
    SocketPacket p(0);
    p.append(bytes.data(), static_cast<unsigned>(bytes.size()));
    return p;
}

inline SocketPacket Packet(const ByteBuffer& b) {
    SocketPacket p(0);
    p.append(b.contents(), b.size());
    return p;
}

// Extra rows for a table, on top of the sample ones (a key the table already has is ignored).
inline bool AddRows(CResTable& table, const std::string& plain) {
    return testenv::AddTableRows(table, plain);
}

}  // namespace modeltest
