-- The loop benchmarks' algorithms in Lua 5.4, the reference ceiling for a
-- small interpreter: `lua5.4 loop.lua while|for|arith PASSES` prints the
-- sum as the scripts' #s ends, a signed 32-bit number.
local kind, passes = arg[1], math.tointeger(tonumber(arg[2] or ""))
if not passes or (kind ~= "while" and kind ~= "for" and kind ~= "arith") then
  io.stderr:write("usage: lua5.4 loop.lua while|for|arith PASSES\n")
  os.exit(2)
end

local s = 0
if kind == "while" then
  local i = 0
  while i < passes do
    i = i + 1
    if i > 10 then
      s = s + i
    end
  end
elseif kind == "for" then
  for i = 1, passes do
    if i > 10 then
      s = s + i
    end
  end
else
  for i = 1, passes do
    local q = i // 7 * 3  -- i is positive: floor and truncation agree
    if q > 100 then
      s = s + q
    end
  end
end

s = s & 0xffffffff
if s >= 0x80000000 then s = s - 0x100000000 end
print(s)
