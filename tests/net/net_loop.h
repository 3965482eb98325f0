#pragma once
// Several managers in one process on a star in memory: the host's player is id 1, joiners get
// 2, 3, ... A joiner's message "to all" goes to the host, which passes it on to the other
// joiners, as the session does. Messages wait in one queue until Deliver hands them over.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/net_game.h"

class NetLoop {
public:
    struct Frame {
        int32_t from;
        int32_t to;  // a player id
        std::vector<uint8_t> bytes;
    };
    struct Machine;
    class Link : public NetLink {
    public:
        Link(NetLoop& loop, int32_t id) : loop_(loop), id_(id) {}
        int Send(int32_t to, const uint8_t* data, size_t size) override {
            sent.emplace_back(data, data + size);
            loop_.Route(id_, to, std::vector<uint8_t>(data, data + size));
            return 0;
        }
        void SetPlayerSlot(int32_t playerId, int32_t slot) override { slotOf[playerId] = slot; }
        void CloseAdmission() override { admissionClosed = true; }
        void Close() override { closed = true; }
        std::vector<std::vector<uint8_t>> sent;
        int32_t slotOf[16] = {};
        bool admissionClosed = false;
        bool closed = false;

    private:
        NetLoop& loop_;
        int32_t id_;
    };
    struct Machine {
        int32_t id;
        NetGame game;
        std::unique_ptr<Link> link;
        bool present = true;
    };

    // Opens the session on the host.
    Machine& Host(const char* name = "host") {
        machines_.push_back(std::make_unique<Machine>());
        Machine& host = *machines_.back();
        host.id = 1;
        host.link = std::make_unique<Link>(*this, 1);
        host.game.InitSlots(host.link.get(), true, name);
        return host;
    }
    // A joiner enters: the host hears of its player.
    Machine& Join(const char* name) {
        machines_.push_back(std::make_unique<Machine>());
        Machine& joiner = *machines_.back();
        joiner.id = nextId_++;
        joiner.link = std::make_unique<Link>(*this, joiner.id);
        joiner.game.InitSlots(joiner.link.get(), false, name);
        machines_.front()->game.OnPlayerCreated(joiner.id, name);
        return joiner;
    }
    // A joiner's connection ends: the host hears of it with the slot it stored.
    void Vanish(Machine& joiner) {
        joiner.present = false;
        Machine& host = *machines_.front();
        host.game.OnPlayerDestroyed(joiner.id, false, host.link->slotOf[joiner.id]);
    }
    // Hands over every waiting message (and those they cause).
    void Deliver() {
        while (!queue_.empty()) {
            Frame frame = std::move(queue_.front());
            queue_.pop_front();
            for (auto& machine : machines_)
                if (machine->id == frame.to && machine->present)
                    machine->game.OnPlayerMessage(frame.from, frame.bytes.data(), frame.bytes.size());
        }
    }
    // Runs every queued event of every machine.
    void DispatchAll() {
        for (bool any = true; any;) {
            any = false;
            for (auto& machine : machines_)
                while (machine->game.PendingEvents() > 0) {
                    machine->game.DispatchNetEvent();
                    any = true;
                }
        }
    }
    Machine& operator[](size_t i) { return *machines_[i]; }

    void Route(int32_t from, int32_t to, std::vector<uint8_t> bytes) {
        if (to == kSendToHost) {
            queue_.push_back({from, 1, std::move(bytes)});
        } else if (to == kSendToAll) {
            for (auto& machine : machines_)
                if (machine->id != from) queue_.push_back({from, machine->id, bytes});
        } else {
            queue_.push_back({from, to, std::move(bytes)});
        }
    }

private:
    std::vector<std::unique_ptr<Machine>> machines_;
    std::deque<Frame> queue_;
    int32_t nextId_ = 2;
};
