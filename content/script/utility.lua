-- Small tools for the other scripts.

function Clamp(value, least, most)
    return math.max(least, math.min(most, value))
end

-- The n-th entry of a list that starts over after its last one.
function Cycle(list, n)
    return list[(n - 1) % #list + 1]
end

-- A table whose New() makes objects that have its methods.
function Class()
    local class = {}
    class.__index = class
    function class.New(fields)
        return setmetatable(fields or {}, class)
    end
    return class
end
