#include "framework/extras/CYOData.h"

#include <cstring>

#include "engine/core/BackupFile.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

constexpr char CYOData::kFileName[];

namespace {

// Words a cycle holds at least, where the list and the draws allow.
const uint32_t kCycleTopUp = 5;

} // namespace

CYOData::CYOData()
    : m_pBackupFile(), m_pRecords(), m_uCount(0), m_uCompletion(0), m_bNoPlayer(false), m_bLoaded(false)
{
}

CYOData::~CYOData()
{
    if (m_bLoaded)
        CommitCYOData();
    m_pRecords.reset();
    m_uCount = 0;
    CloseBackupFile();
}

std::string CYOData::FilePath()
{
    hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;
    if (paths == nullptr || paths->m_sPlayerDataPath.empty())
        return std::string();
    // The folder has no trailing separator.
    return paths->m_sPlayerDataPath + "/" + kFileName;
}

void CYOData::InitDataArray(uint32_t count)
{
    if (m_pRecords && m_uCount == count) {
        std::memset(static_cast<void*>(m_pRecords.get()), 0, sizeof(CYOStoreData) * count);
    } else {
        // A backup file over the old array must not outlive it.
        CloseBackupFile();
        m_pRecords.reset(new CYOStoreData[count]);
    }
    m_uCount = count;
}

void CYOData::OpenBackupFile(CYOStoreData* records, uint32_t count)
{
    m_bNoPlayer = IsNoPlayer(GetCurrentPlayerID());
    CloseBackupFile();
    if (m_bNoPlayer)
        return;
    std::string const path = FilePath();
    if (path.empty()) {
        hv::AutomationPrintf("CYOData: no data folder for the player; the answers are not kept\n");
        return;
    }
    m_pBackupFile.reset(new hv::BackupFile(path, count * static_cast<uint32_t>(sizeof(CYOStoreData)), records));
}

void CYOData::CloseBackupFile()
{
    m_pBackupFile.reset();
}

bool CYOData::InitCYOData(uint32_t count, uint32_t completion)
{
    InitDataArray(count);
    m_uCompletion = completion;
    OpenBackupFile(m_pRecords.get(), count);
    // With no player there is no file to read.
    bool const read = !m_bNoPlayer && m_pBackupFile && m_pBackupFile->Read();
    if (!read) {
        m_uCompletion = 0;
        CloseBackupFile();
    } else {
        // A count past the completion parameter can only come from a damaged file; left
        // there, the word could never be reported mastered.
        for (uint32_t i = 0; i < m_uCount; ++i) {
            if (m_pRecords[i].m_uCorrectAnswers > m_uCompletion)
                m_pRecords[i].m_uCorrectAnswers = m_uCompletion;
        }
        DumpDataArray();
    }
    m_bLoaded = read;
    return read;
}

bool CYOData::ResetCYOData(std::vector<CYOStoreData>& words, uint32_t completion)
{
    uint32_t const count = static_cast<uint32_t>(words.size());
    InitDataArray(count);
    if (count != 0)
        std::memcpy(static_cast<void*>(m_pRecords.get()), words.data(), sizeof(CYOStoreData) * count);
    m_uCompletion = completion;
    OpenBackupFile(m_pRecords.get(), count);
    // With no player the answers live in memory only.
    bool const written = m_bNoPlayer || (m_pBackupFile && m_pBackupFile->Write());
    if (!written) {
        m_uCompletion = 0;
        CloseBackupFile();
    }
    m_bLoaded = written;
    return written;
}

bool CYOData::ValidateStoreData(std::vector<CYOStoreData>& words)
{
    if (m_uCount == 0)
        return true;
    if (words.size() < m_uCount)
        return false;
    for (uint32_t i = 0; i < m_uCount; ++i) {
        if (m_pRecords[i].m_uIndex != words[i].m_uIndex || m_pRecords[i].m_uStatus != words[i].m_uStatus)
            return false;
    }
    return true;
}

bool CYOData::CommitCYOData()
{
    if (m_bNoPlayer)
        return true;
    DumpDataArray();
    return m_pBackupFile && m_pBackupFile->Write();
}

uint32_t CYOData::GetWordCACount(uint32_t index)
{
    return index < m_uCount ? m_pRecords[index].m_uCorrectAnswers : 0;
}

void CYOData::IncrementWordCA(uint32_t index)
{
    if (index >= m_uCount)
        return;
    CYOStoreData& r = m_pRecords[index];
    if (r.m_uCorrectAnswers < m_uCompletion)
        ++r.m_uCorrectAnswers;
    if (r.m_uCorrectAnswers == m_uCompletion)
        r.m_uStatus = 1;
}

void CYOData::CreateRandomList(hv::RandomExhaustiveList<CYOStoreData>& order)
{
    order.items.clear();
    order.Reset();
    for (uint32_t i = 0; i < m_uCount; ++i) {
        if (m_pRecords[i].m_uCorrectAnswers < m_uCompletion)
            order.Add(m_pRecords[i]);
    }
    if (order.GetCount() < kCycleTopUp && m_uCount != 0) {
        for (uint32_t draw = 0; draw < m_uCount && order.GetCount() < kCycleTopUp; ++draw) {
            CYOStoreData const& r = m_pRecords[hv::GameHost::GetRandomU32(m_uCount)];
            bool present = false;
            for (CYOStoreData const& item : order.items)
                present = present || item.m_uIndex == r.m_uIndex;
            if (!present)
                order.Add(r);
        }
    }
    order.Reset();
    // Shuffle keeps the order when shuffling is off here or everywhere, and draws
    // nothing for fewer than two words.
    order.Shuffle();
}

void CYOData::DumpDataArray() {}

} // namespace hvfw
